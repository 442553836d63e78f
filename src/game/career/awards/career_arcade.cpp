/*
 * Ranks time trial runs and answers questions about a career's arcade progress. A run is placed
 * among its trial's stored rows, the player's best rank improves if the place beats it, and the
 * compulsory arcade prize is then checked against the ranks. The class holds references to the
 * career's data, state and prizes and passes its work to free functions, so what one call writes
 * the next one reads.
 */
#include "game/career/awards/career_arcade.h"

#include <algorithm>

#include "game/career/events/career_codes.h"
#include "game/career/progress/career_records.h"
#include "game/state/record_dates.h"

namespace trov::game {

std::int32_t arcade_time_trial(const ZvData& data, GameState& state, const PrizeDesk& desk,
                               const std::string& code, double seconds, const std::string& car) {
    const std::int32_t trial = time_trial_index(code);
    // Written as a negation so that NaN is refused too: no row compares as faster than NaN, so it
    // would land in first place.
    if (!(seconds > 0) || trial < 0) {
        return -1;
    }
    std::vector<RankEntry>& rows = state.rankings["at:" + code];
    // An empty list is filled with the trial's seed times first, so that even a first run has to
    // compete.
    if (rows.empty()) {
        rows = time_trial_seed_ranking(data, code);
    }
    // Rows run from fastest to slowest, so the number of strictly faster rows is the place.
    // Against 60, 61, 61 and 62, a run of 61 gets place 1 and goes ahead of the equal times.
    const auto p = static_cast<std::size_t>(
        std::ranges::count_if(rows, [&](const RankEntry& row) { return row.time < seconds; }));
    if (p >= kRankingRows) {
        return -1;
    }
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(p),
                RankEntry{seconds,
                          car,
                          static_cast<std::int32_t>(state.day),
                          state.player,
                          record_stamp_now(),
                          {}});
    // The insert can take a full list one row over its limit; the slowest row then drops out.
    if (rows.size() > kRankingRows) {
        rows.resize(kRankingRows);
    }
    std::int32_t& rank = state.arcade_time_ranks[static_cast<std::size_t>(trial)];
    rank = std::min(rank, static_cast<std::int32_t>(p));
    // Asked after the rank is stored, since this prize needs rank 0 in all time trials. Sets for
    // overall career completion ignore the code and can be given here too.
    award_prizes(data, state, desk, "arcade_compulsory_complete");
    return static_cast<std::int32_t>(p);
}

// The data pointer is held by reference, so the caller's own shared_ptr must outlive this object;
// a temporary would leave it dangling.
Arcade::Arcade(const std::shared_ptr<const ZvData>& data, GameState& state, Prizes& prizes)
    : data_(data), state_(state), prizes_(prizes) {}

// The game:: prefix matters in these forwards: without it the name would find the member itself
// instead of the free function.
std::int32_t Arcade::arcade_course_count() const {
    return game::arcade_course_count(*data_);
}

std::int32_t Arcade::arcade_course_index(const std::string& course) const {
    return game::arcade_course_index(*data_, course);
}

std::int32_t Arcade::arcade_course_level(const std::string& course) const {
    return game::arcade_course_level(*data_, course);
}

// A negative level counts as closed. At arcade level 1, courses of levels 0 and 1 are open.
bool Arcade::arcade_course_open(const std::string& course) const {
    const std::int32_t level = arcade_course_level(course);
    return level >= 0 && level <= state_.arcade_level;
}

bool Arcade::arcade_course_dirt(const std::string& course) const {
    return game::arcade_course_dirt(*data_, course);
}

std::vector<std::string> Arcade::arcade_courses(const std::string& group) const {
    return arcade_course_codes(*data_, state_, group);
}

bool Arcade::arcade_car_level_open(std::int32_t level) const {
    return game::arcade_car_level_open(state_, level);
}

std::vector<const ZvData::ArcadeCar*> Arcade::arcade_cars(const std::string& car_class) const {
    return arcade_class_cars(*data_, state_, car_class);
}

bool Arcade::arcade_car_region_hidden(const std::string& label) const {
    return game::arcade_car_region_hidden(*data_, label);
}

std::int32_t Arcade::arcade_best(std::int32_t row, std::int32_t course) const {
    return game::arcade_best(*data_, state_, row, course);
}

bool Arcade::arcade_won_at_least(std::int32_t course, std::int32_t difficulty) const {
    return game::arcade_won_at_least(*data_, state_, course, difficulty);
}

bool Arcade::arcade_group_won(std::int32_t level, std::int32_t difficulty) const {
    return game::arcade_group_won(*data_, state_, level, difficulty);
}

bool Arcade::arcade_all_won_at(std::int32_t row) const {
    return game::arcade_all_won_at(*data_, state_, row);
}

ArcadeOutcome Arcade::arcade_single_race(const std::string& code, const std::string& course,
                                         std::int32_t place) {
    return game::arcade_single_race(*data_, state_, code, course, place);
}

void Arcade::arcade_unlock_pass(ArcadeOutcome& outcome) {
    game::arcade_unlock_pass(*data_, state_, outcome);
}

// Uses the desk of the career's prizes, so that cars won here appear in its rolls and skipped
// count.
std::int32_t Arcade::arcade_time_trial(const std::string& code, double seconds,
                                       const std::string& car) {
    return game::arcade_time_trial(*data_, state_, prizes_.desk(), code, seconds, car);
}

}  // namespace trov::game
