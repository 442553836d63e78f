#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"
#include "sim/course/ai_course.h"

// Which line a car follows, where it is on it, and the point that it steers for. A car on a line
// without points is not tracked.

namespace trov::sim::exact {

/// Clears the AI's outputs at the start of a step, and lets a change of line fade.
void ai_begin(Car& car);

/// Puts a car on a line at once; on the course's substitute when that line is empty.
void ai_set_line(Car& car, const AiCourse& course, const WearParams& wear, int line);
/// Unless `immediate`, the target slides over from the old line within a second.
bool ai_request_line(Car& car, const AiCourse& course, const WearParams& wear, int choice,
                     bool immediate);
/// Finds the car's stretch of its line afresh.
void ai_replan(Car& car, const AiCourse& course, const WearParams& wear);
/// Takes the car into the stretch it was approaching, once `ai.next` has moved.
void ai_next_segment(Car& car, const AiCourse& course, const WearParams& wear);
/// Moves `ai.next` by one point when the car has passed one, in either direction.
void ai_track_line(Car& car, const AiCourse& course, const WearParams& wear);

ee::F ai_lookahead(const Driver& driver, ee::F speed);
/// The vector from the car to a line's point `distance` ahead, or a little further when that lies
/// within 5 m. Gives the distance used. `miss`, when given, is set if the line has no such point.
ee::F ai_target(const Car& car, const AiCourse& course, int line, int point, ee::F distance,
                ee::F& dx, ee::F& dy, bool* miss);

}  // namespace trov::sim::exact
