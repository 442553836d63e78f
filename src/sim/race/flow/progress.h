#pragma once

#include <array>

#include "core/ee/float.h"
#include "sim/build/mode_rules.h"
#include "sim/build/race_config.h"

// How far along the lap a car is, and where the lines lie that time it.

namespace trov::sim::exact {

class CourseQuery;

/// The three timed distances of the machine test, and one that no car reaches.
using MachineLines = std::array<ee::F, 4>;

MachineLines machine_sectors(const ProgramData& program);

/// Which of them ends the test: its kind is stored in the configuration's lap count.
int machine_test_line(int config_laps);
inline constexpr int kTopSpeedLine = 2;

ee::F car_progress(const Car& car, const CourseQuery& course);

/// The machine test times a car's nose, every other mode its middle.
ee::F race_progress(const Car& car, Conductor mode, const CourseQuery& course);

int sector_count(Conductor mode, int config_laps, const CourseQuery& course);

/// Where a sector ends.
ee::F sector_line(Conductor mode, int config_laps, const MachineLines& machine_lines,
                  const CourseQuery& course, int sector);

/// 0 when there is no limit. Battles run the players' `setting`.
std::uint32_t race_laps(Conductor mode, const RaceConfig& config, int setting);

}  // namespace trov::sim::exact
