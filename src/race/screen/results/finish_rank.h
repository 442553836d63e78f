#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "race/menus/common/run_kind.h"

namespace trov::race_screen {

/// A finish ranked against the run's record list and the session's best lap. A run that keeps
/// no list is first only when it is the session's best, and has no place otherwise.
struct FinishRank {
    std::int32_t record_place = -1;  ///< From 0; -1 when it misses the list.
    bool retry_locked = false;
    bool session_record = false;
    bool lap_done = false;  ///< A licence or machine test's time counts as the session's lap.
};

struct FinishFacts {
    /// The run's record list, best first; none when the run keeps no list.
    std::optional<std::vector<double>> stored;
    double value = 0;  ///< A time in seconds, or a top speed.
    bool speed = false;
    bool licence = false;
    bool machine_test = false;
    bool playback = false;
    bool failed = false;
    double session_best = -1;  ///< Seconds; -1 when none.
    std::int32_t retry_lock = 0;
    race::RunKind kind = race::RunKind::plain_race;
};

/// Ranks the finish and logs "Race: finish ...". A practice run sets no session record.
FinishRank rank_finish(const FinishFacts& facts);

/// The free practice of a race: each car's best lap saved over the sessions, and the grid it gives.
/// Entry 0 is the player, entry i + 1 opponent i; times in milliseconds, the no-time value for
/// none.
class FreePractice {
public:
    /// Keeps the smaller of the saved and the new best of each car (all anew when the count of cars
    /// changed), and gives the new grid when the laps regrid it.
    std::optional<std::vector<int>> end_session(const std::vector<std::uint32_t>& best_laps,
                                                const std::vector<std::string>& names);

    std::vector<std::uint32_t> best;
    std::vector<int> grid;
};

}  // namespace trov::race_screen
