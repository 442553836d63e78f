#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/database/car_database.h"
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
/// The new row's place, or -1 when it is not recorded.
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

/// The rankings and the completion of one career: time trials, machine tests and course times,
/// and how much of the career is done. Bound for life to its career's data and state. Main
/// thread only.
class Records {
public:
    Records(const std::shared_ptr<const ZvData>& data, GameState& state);

    /// The gold, silver and bronze times of a time trial that are set, in seconds.
    std::vector<double> time_trial_defaults(const std::string& code) const;
    /// The name a ranking row shows; the disc's record holders stand behind one-byte names.
    std::string record_name(const std::string& name) const;
    /// The first `n` rows of a ranking; an arcade time trial never run shows the disc's own.
    std::vector<RankEntry> ranking_top(const std::string& key, std::size_t n) const;
    /// The new row's place in the ranking of `key`, or -1 when it is not recorded.
    std::int32_t add_record(const std::string& key, double value, const std::string& car,
                            bool lower_is_better, std::size_t n);
    std::int32_t record_machine_test(const std::string& code, double value, const std::string& car);
    /// The course's place among the time-attack courses, -1 when it is none.
    std::int32_t course_time_trial_index(const std::string& course) const;
    std::int32_t record_course_time_trial(const std::string& course, double seconds,
                                          const std::string& car);

    /// How much of the career is done, 0 to 1.
    float completion() const;
    /// The arcade's share of the completion, in points.
    std::int32_t arcade_completion() const;
    /// The completion as the menus show it ("45.6 %").
    std::string completion_text() const;
    float completion_percent() const;
    bool all_races_won() const;
    bool time_trials_cleared() const;

private:
    const std::shared_ptr<const ZvData>& data_;  ///< the career's, followed when it changes
    GameState& state_;
};

}  // namespace trov::game
