#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/career/awards/career_prizes.h"
#include "game/career/events/career_types.h"
#include "game/career/progress/arcade_progress.h"
#include "game/state/game_state.h"

// The arcade's time trials, which rank a run and may earn a prize, and the arcade of one career.

namespace trov::game {

std::int32_t arcade_time_trial(const ZvData& data, GameState& state, const PrizeDesk& desk,
                               const std::string& code, double seconds, const std::string& car);

class Prizes;

/// The arcade progress of one career: which courses and car levels are open, the best places,
/// and booking single races and time trials. Bound for life to its career's data, state and
/// prizes. Main thread only.
class Arcade {
public:
    Arcade(const std::shared_ptr<const ZvData>& data, GameState& state, Prizes& prizes);

    std::int32_t arcade_course_count() const;
    std::int32_t arcade_course_index(const std::string& course) const;
    std::int32_t arcade_course_level(const std::string& course) const;
    bool arcade_course_open(const std::string& course) const;
    bool arcade_course_dirt(const std::string& course) const;
    /// The open courses of a group, in the group's order.
    std::vector<std::string> arcade_courses(const std::string& group) const;
    bool arcade_car_level_open(std::int32_t level) const;
    /// The open cars of a class that the disc's region offers.
    std::vector<const ZvData::ArcadeCar*> arcade_cars(const std::string& car_class) const;
    bool arcade_car_region_hidden(const std::string& label) const;
    /// The best place at a difficulty row on a course, 8 for none.
    std::int32_t arcade_best(std::int32_t row, std::int32_t course) const;
    bool arcade_won_at_least(std::int32_t course, std::int32_t difficulty) const;
    bool arcade_group_won(std::int32_t level, std::int32_t difficulty) const;
    bool arcade_all_won_at(std::int32_t row) const;
    ArcadeOutcome arcade_single_race(const std::string& code, const std::string& course,
                                     std::int32_t place);
    void arcade_unlock_pass(ArcadeOutcome& outcome);
    /// The time's place in the time trial's ranking, -1 when it is not recorded.
    std::int32_t arcade_time_trial(const std::string& code, double seconds, const std::string& car);

private:
    const std::shared_ptr<const ZvData>& data_;  ///< the career's, followed when it changes
    GameState& state_;
    Prizes& prizes_;
};

}  // namespace trov::game
