#pragma once

#include "model/scene/scene.h"
#include "sample/course/course_layout.h"

namespace trov::sample {

/// Things that stand beside the road are placed in a frame of the road: x to the right, y up and
/// z backward.
scene::Matrix frame_at(const CourseLayout& layout, double distance, double lateral);

}  // namespace trov::sample
