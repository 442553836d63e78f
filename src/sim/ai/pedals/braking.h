#pragma once

#include "sim/ai/plan/stop_zone.h"
#include "sim/car/car.h"
#include "sim/course/ai_course.h"

namespace trov::sim::exact {

class CourseQuery;

/// Tracks the car along its line and starts it braking for the next corner, or for its stop in the
/// zone. Gives a factor for the throttle, usually 1. `zone` and `query` may be null.
ee::F ai_braking(Car& car, const AiCourse& course, const WearParams& wear, StopZone* zone,
                 const CourseQuery* query);

/// The factor by which a stretch `percent` longer lengthens the braking distance before it, at
/// least a tenth. Made in the soft doubles of `behaviour`'s rules.
ee::F ai_braking_factor(const Behaviour& behaviour, int percent);

}  // namespace trov::sim::exact
