#pragma once

#include "race/camera/direction/zvrc_script.h"

namespace trov::sample {

class CourseLayout;

/// Trackside shots along a course over three lap variants: car-aimed posts on both sides, an
/// on-board stretch and posts that may be left early.
race::ZvrcScript course_replay_cameras(const CourseLayout& layout);

/// The fly-in at the start of a race, in the car's own frame.
race::ZvrcScript start_camera();

}  // namespace trov::sample
