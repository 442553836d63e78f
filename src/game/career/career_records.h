#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/car_database.h"
#include "game/data/zv_data.h"
#include "game/state/game_state.h"

// Rankings of time trials, licence and machine tests, seeded from the disc's own record times,
// and the career's completion.

namespace trov::game {

constexpr std::size_t kRankingRows = 12;

std::vector<double> time_trial_defaults(const data::CarDatabase& database, const std::string& code);
std::vector<RankEntry> time_trial_seed_ranking(const data::CarDatabase& database,
                                               const std::string& code);
std::string record_name(const ZvData& data, const std::string& name);
std::vector<RankEntry> ranking_top(const data::CarDatabase& database, const GameState& state,
                                   const std::string& key, std::size_t n);
/// The new row's place, or -1 when it is not kept.
std::int32_t add_record(GameState& state, const std::string& key, double value,
                        const std::string& car, bool lower_is_better, std::size_t n);
std::int32_t record_machine_test(GameState& state, const std::string& code, double value,
                                 const std::string& car);
std::int32_t course_time_trial_index(const ZvData& data, const std::string& course);
std::int32_t record_course_time_trial(const ZvData& data, GameState& state,
                                      const std::string& course, double seconds,
                                      const std::string& car);

/// How much of the career is done, 0 to 1; below everything at most 0.99.
float career_completion(const ZvData& data, const GameState& state);
std::int32_t arcade_completion(const ZvData& data, const GameState& state);
std::string completion_text(float completion);
std::string completion_file_text(float percent);

}  // namespace trov::game
