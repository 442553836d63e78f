/*
 * Decides which lap events a run shows and to whom, and works out the gaps they report.
 * `PassingOrder` compares cars with each other at each timing line: `pass` records crossings and
 * `take_gaps` later hands out those not yet reported. `BestLapSplits` compares a run with its own
 * best lap, so its gaps have to be asked for before `lap_done` may replace that best.
 */
#include "race/hud/events/lap_events.h"

#include <algorithm>

namespace trov::race {
namespace {

constexpr int kPlayer = -1;
constexpr int kSecondPlayer = -2;

}  // namespace

// Rules not named in a case keep their defaults.
LapEventRules lap_event_rules(HudRun run, HudPlay play) {
    if (play == HudPlay::silent) {
        return {};
    }
    const bool live = play == HudPlay::live;
    const bool replayed = play == HudPlay::replay;
    switch (run) {
    case HudRun::race:
    case HudRun::battle:
        return {.finish_marks = true, .split_marks = true, .third = true, .best_splits = live};
    case HudRun::time_trial:
    case HudRun::free_run:
    case HudRun::free_practice:
        return {.finish_marks = true, .split_marks = true, .best_gaps = live, .best_splits = live};
    case HudRun::license:
        return {.split_marks = true, .final_time = replayed};
    case HudRun::machine_timed:
        return {.finish_marks = true, .split_marks = true};
    case HudRun::machine_speed:
        return {.split_marks = replayed, .top_speed = replayed};
    }
    return {};
}

int event_display_of(int car, HudPlay play, int followed) {
    if (play == HudPlay::replay) {
        return car == followed ? 0 : -1;
    }
    if (car == kPlayer) {
        return 0;
    }
    return car == kSecondPlayer ? 1 : -1;
}

int lap_list_of(int car, HudPlay play, int followed) {
    // Tested before the kind of play, so the second player's laps go to list 1 in a replay as
    // well, unlike in `event_display_of`.
    if (car == kSecondPlayer) {
        return 1;
    }
    const bool watched = play == HudPlay::replay ? car == followed : car == kPlayer;
    return watched ? 0 : -1;
}

void PassingOrder::reset() {
    lines_.fill({});
}

int PassingOrder::pass(int car, int lap, int line, std::int64_t time) {
    if (line < 0 || line >= kLines) {
        return 0;
    }
    Line& at = lines_[line];
    // The first car on a newer lap restarts the line, and gaps of the older lap not yet taken are
    // lost.
    if (lap > at.lap) {
        at.lap = lap;
        at.count = 1;
        at.taken = 0;
        at.times[0] = time;
        at.cars[0] = car;
        return 0;
    }
    if (lap < at.lap) {
        // Laps behind the line's newest: a car on lap 3 when the line is at 5 gets 2 and is not
        // recorded.
        return at.lap - lap;
    }
    if (at.count >= kCars) {
        return 0;
    }
    int place = at.count;
    // Cars may be reported out of time order, so each is sorted in, but never ahead of those
    // already handed out. After 1000 and 1300, a time of 1200 goes to place 1 if nothing is taken,
    // or to place 2 if both are. Equal times keep their order of arrival.
    while (place > at.taken && at.times[place - 1] > time) {
        --place;
    }
    for (int i = at.count; i > place; --i) {
        at.times[i] = at.times[i - 1];
        at.cars[i] = at.cars[i - 1];
    }
    at.times[place] = time;
    at.cars[place] = car;
    ++at.count;
    return 0;
}

std::vector<PassingOrder::Gap> PassingOrder::take_gaps() {
    std::vector<Gap> gaps;
    take_gaps(gaps);
    return gaps;
}

void PassingOrder::take_gaps(std::vector<Gap>& gaps) {
    gaps.clear();
    for (Line& line : lines_) {
        // The leader has no gap until a second car arrives, which then yields a pair: times 1000
        // and 1300 give 300 for the second car and -300 for the leader.
        for (int i = std::max(line.taken, 1); i < line.count; ++i) {
            gaps.push_back({line.cars[i], line.times[i] - line.times[0]});
            if (i == 1) {
                gaps.push_back({line.cars[0], line.times[0] - line.times[1]});
            }
        }
        line.taken = line.count;
    }
}

void BestLapSplits::reset() {
    // -1 marks a time not set.
    best_.fill(-1);
    current_.fill(-1);
    best_lap_ = -1;
}

void BestLapSplits::begin_run() {
    current_.fill(-1);
}

void BestLapSplits::split(int index, std::int64_t time) {
    if (index >= 0 && index < kSplits) {
        current_[index] = time;
    }
}

std::optional<std::int64_t> BestLapSplits::split_gap(int index, std::int64_t time) const {
    if (index < 0 || index >= kSplits || best_[index] < 0) {
        return std::nullopt;
    }
    return time - best_[index];
}

std::optional<std::int64_t> BestLapSplits::lap_gap(std::int64_t time) const {
    if (best_lap_ < 0) {
        return std::nullopt;
    }
    return time - best_lap_;
}

void BestLapSplits::lap_done(std::int64_t lap_time) {
    // An equal lap does not replace the best. The splits are copied whole, so one missed on the
    // best lap gives no gap later.
    if (best_lap_ < 0 || lap_time < best_lap_) {
        best_ = current_;
        best_lap_ = lap_time;
    }
    current_.fill(-1);
}

}  // namespace trov::race
