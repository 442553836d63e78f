#pragma once

#include <cstdint>
#include <string_view>

// How expert mode changes a race that the career or the arcade starts. Each takes the menu
// action that started the race ("go_race", "single_race", ...) and the event code, and leaves
// every other race as its event describes it. Any thread.

namespace trov::game {

/// The opponents of the race: the event's `count`, or the expert count where that applies.
std::int32_t career_opponents(std::int32_t count, std::string_view mode, std::string_view code,
                              std::int32_t expert_count);

/// The event's laps times the expert rules' race length, where that applies.
std::int32_t career_race_laps(std::int32_t laps, std::string_view mode, std::string_view code,
                              std::int32_t multiplier);

/// How many times as fast the tyres wear: the expert rules' level where that applies, else 0.
std::int32_t career_wear_x(std::int32_t laps, std::string_view mode, std::string_view code,
                           std::int32_t wear_level);

/// Whether the opponents race without catching up: only career and arcade races, and only when
/// the caller does not keep the catch-up (`disabled`).
bool career_no_rubber_band(std::string_view mode, bool disabled);

}  // namespace trov::game
