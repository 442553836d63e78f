#pragma once

#include <cstdint>
#include <string>

// The career's record lists that a finished run offers its time or value to: licence tests,
// course time trials and machine tests. A value that makes its list asks for the holder's name
// on the next presentation. Each answers the place it took (0 the best), or -1. Main thread only.

namespace trov::game {

std::int32_t add_license_record(const std::string& event, double time);
std::int32_t add_course_time_trial_record(const std::string& course, double time,
                                          const std::string& car);
std::int32_t add_machine_test_record(const std::string& test, double value);

}  // namespace trov::game

namespace trov::game::zv_menu {

/// Queues the name entry of a new record at `row` of the ranking `key`.
void queue_name_entry(const std::string& key, std::int32_t row);

}  // namespace trov::game::zv_menu
