/*
 * Two counters that are advanced by their `step` calls and give an opacity for drawing. One plays
 * a single timeline from `start` and works out its alpha from the time; the other walks through
 * states and carries its alpha along. Neither reads a real clock, so both stand still when not
 * stepped.
 */
#include "race/hud/data/hud_clocks.h"
#include "core/time/tick.h"

#include <algorithm>

namespace trov::race {
namespace {

constexpr float kFadeStep = 1.0f / 120;
constexpr int kFirstWait = 179;
constexpr int kLongWait = 1800;

enum MarkState { kNew = 0, kWaiting = 1, kFadingIn = 2, kShown = 3, kFadingOut = 4, kGone = 5 };

}  // namespace

void TitleClock::start(bool long_timing) {
    running = true;
    if (long_timing) {
        time = -1.0f;
        end = 4.0f;
        rise = 0.3f;
        fall = 1.0f;
    } else {
        time = -0.2f;
        end = 2.0f;
        rise = 0.1f;
        fall = 0.3f;
    }
}

void TitleClock::step() {
    if (running && time < end) {
        time += kTickSecondsF;
    }
}

float TitleClock::alpha() const {
    if (!running || time < 0 || time > end) {
        return 0;
    }
    // Squaring eases both ramps and the cap makes the plateau: with the short timing, 0.05 s gives
    // 0.5 and so 0.25, while 1 s gives 1 / 0.3, cut to 1.
    const float t = time < rise ? time / rise : (end - time) / fall;
    return std::min(t * t, 1.0f);
}

void ReplayMarkTimer::step() {
    switch (state) {
    case kNew:
        state = kWaiting;
        count = kFirstWait;
        break;
    case kWaiting:
    case kShown:
        // The count is tested before it drops, so a count of 179 lasts 180 steps.
        if (count-- <= 0) {
            if (state == kWaiting) {
                state = kFadingIn;
            } else {
                state = kFadingOut;
            }
        }
        break;
    case kFadingIn:
        alpha += kFadeStep;
        if (alpha > 1) {
            alpha = 1;
            state = kShown;
            count = kLongWait;
        }
        break;
    case kFadingOut:
        alpha -= kFadeStep;
        if (alpha < 0) {
            alpha = 0;
            state = kGone;
        }
        break;
    default:
        // After kGone the cycle starts again, with the long wait instead of the first one.
        state = kWaiting;
        count = kLongWait;
        break;
    }
}

}  // namespace trov::race
