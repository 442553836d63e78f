/*
 * Counts the start countdown and a second timer down by one per call and adds an event when either
 * reaches zero. Arming takes effect on the next call, which announces the start, sets the ticks
 * and already counts the first of them.
 */
#include "sim/race/countdown.h"

#include "core/maths/numeric.h"
#include "sim/race/flow/race_flow.h"

namespace trov::sim::exact {
namespace {

using Kind = RaceEvent::Kind;

// The signals with which the game announces each kind of start.
constexpr int kFourSecondSignal = 27;
constexpr int kTenSecondSignal = 18;
constexpr int kImmediateSignal = 20;

void begin_countdown(RaceInfoStart& start, std::vector<RaceEvent>& events) {
    const auto announce = [&](int seconds, int signal) {
        start.seconds = seconds;
        if (seconds != 0) {
            events.push_back({Kind::countdown_started});
        }
        if (signal != 0) {
            events.push_back({Kind::start_signal, signal});
        }
    };
    switch (start.type) {
    case kStartAfterCountdown:
        return announce(start.seconds, 0);
    case kStartAfterFourSeconds:
        return announce(4, kFourSecondSignal);
    case kStartAfterTenSeconds:
        return announce(10, kTenSecondSignal);
    case kStartRolling:
        return announce(0, 0);
    case kStartAtOnce:
        return announce(0, kImmediateSignal);
    // An unknown type announces nothing and keeps its seconds, from which the ticks are still set.
    default:
        return;
    }
}

/// The values may come from a record, so they wrap like the console's.
bool runs_out(std::int32_t& ticks) {
    ticks = wrapping_sub(ticks, 1);
    return ticks == 0;
}

}  // namespace

void race_info_frame(RaceInfoStart& start, std::vector<RaceEvent>& events, int steps_per_second) {
    if (start.armed) {
        start.armed = 0;
        begin_countdown(start, events);
        // Four seconds at 60 steps make 240 ticks, and the run starts on the 240th call, this one
        // included. Zero seconds leave no ticks, so no `run_started` comes from here.
        start.ticks = wrapping_mul(start.seconds, steps_per_second);
    }
    // A count of 0 means idle; lowering it would give -1 and set it running through the whole
    // range.
    if (start.ticks != 0 && runs_out(start.ticks)) {
        events.push_back({Kind::run_started});
    } else if (start.timer_armed && runs_out(start.timer)) {
        start.timer_armed = 0;
        events.push_back({Kind::timer_over});
    }
}

}  // namespace trov::sim::exact
