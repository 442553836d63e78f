/*
 * Works out from plain facts how many opponents and laps a run has. Opponents start from the
 * event's own cars; a launch that paints its opponents replaces that count, and the career's rules
 * have the last word. Laps go from the launch's wish down to a default. Nothing is kept between
 * calls, and both `event_laps` and `solo_run_laps` build on `run_laps`.
 */
#include "race/screen/launch/field_rules.h"

#include <algorithm>

#include "game/career/events/career_race.h"

namespace trov::race_screen {
namespace {

constexpr std::int32_t kDefaultLaps = 3;
constexpr std::int32_t kOpponents = 5;
constexpr std::int32_t kWideOpponents = 31;

}  // namespace

OpponentCount event_opponents(const OpponentFacts& facts) {
    OpponentCount answer;
    // An "X" event is run on the wide grid.
    answer.wide_grid = facts.wide_switch || facts.event_id.starts_with("X");
    const std::int32_t limit = answer.wide_grid ? kWideOpponents : kOpponents;
    // The player's car is one of the event's: 6 cars give 5 opponents, and 12 give 11 on the wide
    // grid but 5 otherwise.
    if (facts.event_cars >= 2) {
        answer.count = std::min(limit, facts.event_cars - 1);
    }
    if (facts.launch_paints) {
        answer.count = facts.wide_switch ? facts.listed : limit;
    }
    const std::int32_t own = std::max(facts.event_cars, 1) - 1;
    const std::int32_t wanted =
        facts.expert_count >= 1
            ? facts.listed
            : game::career_opponents(own, facts.mode, facts.event_id, facts.expert_count);
    if (wanted != own) {
        const std::int32_t size = facts.field_size ? facts.field_size() : 0;
        // One start belongs to the player, so 12 wanted on a course for 10 gives 9; an unknown
        // size sets no cap.
        answer.count = size < 1 ? wanted : std::min(wanted, size - 1);
        answer.wide_grid = true;
    }
    return answer;
}

std::int32_t run_laps(std::int32_t launch_laps, std::int32_t event_laps, double time_limit) {
    if (launch_laps > 0) {
        return launch_laps;
    }
    if (event_laps != 0) {
        return event_laps;
    }
    return time_limit > 0 ? 0 : kDefaultLaps;
}

std::int32_t solo_run_laps(std::int32_t launch_laps, std::optional<std::int32_t> own_event_laps,
                           std::int32_t event_laps, double time_limit) {
    if (launch_laps <= 0 && own_event_laps) {
        return *own_event_laps;
    }
    return run_laps(launch_laps, event_laps, time_limit);
}

std::int32_t event_laps(const LapFacts& facts) {
    std::int32_t laps = run_laps(facts.launch_laps, facts.event_laps, facts.time_limit);
    // A replay's laps win even over the launch's.
    if (facts.replay_laps) {
        laps = *facts.replay_laps;
    } else if (facts.launch_laps <= 0 && facts.event_laps != 0) {
        laps =
            game::career_race_laps(facts.event_laps, facts.mode, facts.event_id, facts.multiplier);
    }
    return laps;
}

}  // namespace trov::race_screen
