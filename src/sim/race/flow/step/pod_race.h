#pragma once

#include "sim/race/flow/step/flow_step.h"

// In a pod race every car must stop and sit down in a zone once a lap.

namespace trov::sim::exact {

/// Inactive unless `finish_kind` makes this a pod race and the program has a zone that fits.
StopZone stop_zone_setup(const ProgramData& program, const Behaviour& behaviour, int finish_kind,
                         ee::F course_length, int cars);

/// The same for a zone of `length` metres that starts `start` metres after the line.
StopZone stop_zone_setup(std::int16_t start, std::uint8_t length, const Behaviour& behaviour,
                         int finish_kind, ee::F course_length, int cars);

/// Each tick: counts the stops that are made and prompts for those that are owed.
void judge_pod_stops(FlowStep& step);

/// At the lap line: whether the lap counts. A car that has not stopped loses it.
bool pod_line(FlowStep& step, int index);

}  // namespace trov::sim::exact
