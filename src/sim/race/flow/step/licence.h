#pragma once

#include "sim/race/flow/step/flow_step.h"

namespace trov::sim::exact {

/// Ends and grades a test that has been completed in `time`.
void licence_end(FlowStep& step, int index, std::uint32_t time);

/// Fails a test for leaving the course.
void licence_out(FlowStep& step, Car& car);

/// Each tick: looks for cars off the course, and for cars at rest in a stop test's box.
void judge_licence(FlowStep& step);

/// How many of a car's wheels stand in a stop box.
int wheels_in_stop_box(const Car& car);

}  // namespace trov::sim::exact
