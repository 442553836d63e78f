/*
 * Turns finished arcade races into progress and answers what is open, working on data and state
 * that the caller passes in. A result goes through arcade_single_race, which calls
 * arcade_unlock_pass itself when the place improves; the other functions only read. Rows, course
 * indices and places count from 0.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/career/events/career_types.h"
#include "game/data/zv_data.h"
#include "game/state/game_state.h"

// The arcade's progress: best places by difficulty and course, and the course levels and car
// levels that open with wins.

namespace trov::game {

// 0, 1, 2 or 3 for a code that starts with AE, AN, AH or AP, else -1.
std::int32_t arcade_difficulty(std::string_view code);
/// The single-race courses that count, at most 36.
std::int32_t arcade_course_count(const ZvData& data);
// -1 for a course that is not among the counted ones.
std::int32_t arcade_course_index(const ZvData& data, const std::string& course);
std::int32_t arcade_course_level(const ZvData& data, const std::string& course);
bool arcade_course_dirt(const ZvData& data, const std::string& course);
std::vector<std::string> arcade_course_codes(const ZvData& data, const GameState& state,
                                             const std::string& group);
bool arcade_car_level_open(const GameState& state, std::int32_t level);
bool arcade_car_region_hidden(const ZvData& data, const std::string& label);
// The pointers lead into `data` and must not outlive it.
std::vector<const ZvData::ArcadeCar*> arcade_class_cars(const ZvData& data, const GameState& state,
                                                        const std::string& car_class);
std::int32_t arcade_best(const ZvData& data, const GameState& state, std::int32_t row,
                         std::int32_t course);
bool arcade_won_at_least(const ZvData& data, const GameState& state, std::int32_t course,
                         std::int32_t difficulty);
// False for a level without counted courses.
bool arcade_group_won(const ZvData& data, const GameState& state, std::int32_t level,
                      std::int32_t difficulty);
bool arcade_all_won_at(const ZvData& data, const GameState& state, std::int32_t row);
ArcadeOutcome arcade_single_race(const ZvData& data, GameState& state, const std::string& code,
                                 const std::string& course, std::int32_t place);
// Adds what opened to `outcome`; a second run on the same places opens nothing more.
void arcade_unlock_pass(const ZvData& data, GameState& state, ArcadeOutcome& outcome);

}  // namespace trov::game
