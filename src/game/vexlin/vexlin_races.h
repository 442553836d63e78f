#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/career/zv_mode.h"
#include "sim/build/race_config.h"

// What the Vexlin edition's arcade pages and races ask of its cars and courses: the event a car
// races, the computer drivers' overrides of it, the courses a mode lists, a course's length, the
// car behind a picture and the tyres a course needs. Main thread only.

namespace trov::game {

/// The event that a car races at a difficulty (0..2) on a surface; empty when there is none.
std::string vexlin_car_race(const ZvData& data, const std::string& entry, const std::string& car,
                            int difficulty, bool dirt);
std::optional<sim::exact::DriverOverrides> vexlin_cpu_driver(const ZvData& data,
                                                             const std::string& entry,
                                                             const std::string& car, int difficulty,
                                                             bool dirt);
/// Narrows the course page's entries to the mode's list, in its order; other pages keep theirs.
void vexlin_arcade_entries(const ZvData& data, const VexlinState& state, const std::string& page,
                           const std::string& mode, std::vector<std::string>& entries);
/// "total_length" and "length", the course's length as the player's units show it.
std::vector<std::pair<std::string, std::string>> vexlin_course_parts(const ZvData& data,
                                                                     const std::string& course);
/// The car code that a picture name stands for; empty for none.
std::string vexlin_entry_car(const ZvData& data, const std::string& image);
/// The car's parts with the tyres that the course asks for.
data::PartIds vexlin_race_parts(const ZvMode& mode, const GarageCar& car, const std::string& course,
                                bool dirt);

}  // namespace trov::game
