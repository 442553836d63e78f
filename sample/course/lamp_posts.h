#pragma once

#include <vector>

#include "core/maths/vec.h"
#include "sample/course/course_layout.h"

namespace trov::sample {

/// Where a night course's street lamps hang: outside both walls, those on the right half a spacing
/// after those on the left. The left side's lamps come first, then the right side's, each in lap
/// order.
std::vector<Vec3> lamp_posts(const CourseLayout& layout);

}  // namespace trov::sample
