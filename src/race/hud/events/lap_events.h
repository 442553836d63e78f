#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "race/hud/events/hud_run.h"

// What the timing lines of a run produce: which events a run shows, whose display they go to, the
// order in which cars pass each line, and the best lap's split times. Times are milliseconds.

namespace trov::race {

struct LapEventRules {
    bool finish_marks = false;  ///< A machine test shows a message at each finish mark.
    bool split_marks = false;   ///< And at each split mark.
    bool third = false;         ///< Races and battles; no lap event reads it.
    bool best_gaps = false;     ///< A solo run shows its gap to the best lap.
    bool best_splits = false;   ///< The fastest lap, or the best lap's splits, are tracked.
    bool final_time = false;    ///< The final time is shown once the clock reaches it.
    bool top_speed = false;     ///< A machine test shows its top speed at the finish mark.

    bool operator==(const LapEventRules&) const = default;
};

LapEventRules lap_event_rules(HudRun run, HudPlay play);

/// Car -1 is the player, -2 the second player, 0 and up the opponents. Both give 0, 1 or -1 (none).
int event_display_of(int car, HudPlay play, int followed);
int lap_list_of(int car, HudPlay play, int followed);

/// The order in which the cars pass four timing lines on the lap that leads at each.
class PassingOrder {
public:
    static constexpr int kLines = 4;
    static constexpr int kCars = 32;

    struct Gap {
        int car = 0;
        std::int64_t gap = 0;

        bool operator==(const Gap&) const = default;
    };

    PassingOrder() { reset(); }

    void reset();

    /// How many laps the car is behind the leader at that line; 0 when not behind or ignored.
    int pass(int car, int lap, int line, std::int64_t time);

    /// The gaps not yet taken: each car's to the first across the line, and the first's negative
    /// lead over the second.
    std::vector<Gap> take_gaps();
    /// The same into `gaps`, whose room is reused from call to call.
    void take_gaps(std::vector<Gap>& gaps);

private:
    struct Line {
        int lap = -1;
        int count = 0;
        int taken = 0;
        std::array<std::int64_t, kCars> times{};
        std::array<int, kCars> cars{};
    };

    std::array<Line, kLines> lines_{};
};

/// The best lap's four split times and the current lap's; -1 is unknown.
class BestLapSplits {
public:
    static constexpr int kSplits = 4;

    BestLapSplits() { reset(); }

    void reset();
    /// Clears the current lap's splits.
    void begin_run();
    void split(int index, std::int64_t time);
    std::optional<std::int64_t> split_gap(int index, std::int64_t time) const;
    std::optional<std::int64_t> lap_gap(std::int64_t time) const;
    /// A faster lap, or the first, becomes the best; the current splits are cleared either way.
    void lap_done(std::int64_t lap_time);

    std::int64_t best_lap() const { return best_lap_; }

private:
    std::array<std::int64_t, kSplits> best_{};
    std::array<std::int64_t, kSplits> current_{};
    std::int64_t best_lap_ = -1;
};

}  // namespace trov::race
