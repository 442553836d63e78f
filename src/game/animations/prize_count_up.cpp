#include "game/animations/prize_count_up.h"

#include <cmath>

namespace trov::game {
namespace {

constexpr int kSlow = 1;
constexpr int kSpeedingUp = 2;
constexpr int kDone = 3;

constexpr int kSlowFrames = 90;
constexpr float kSlowAmount = 0.238095239f;  // 5/21
constexpr float kGrowth = 5.2720418f;
constexpr float kMaxAccel = 474.483765f;
constexpr float kMaxSpeed = 142345.125f;
constexpr float kPressedFactor = 3;
constexpr int kTickGap = 2;

struct Growth {
    float growth = 0;
    float base = 0;
};

/// The growth of the amount and the base it grows from in this frame, by phase.
Growth growth_of(PrizeCountUp& count, int frame) {
    if (count.phase == kSlow) {
        if (frame >= kSlowFrames) {
            count.phase = kSpeedingUp;
        }
        return {0, kSlowAmount};
    }
    if (count.phase != kSpeedingUp) {
        return {0, count.speed};
    }
    Growth step{kGrowth, count.speed};
    if (count.accel >= kMaxAccel) {
        count.accel = kMaxAccel;
        step.growth = 0;
    }
    if (count.speed >= kMaxSpeed) {
        count.accel = 0;
        step = {0, kMaxSpeed};
    }
    return step;
}

void take_press(PrizeCountUp& count) {
    if (count.presses == 0) {
        count.factor = kPressedFactor;
    } else {
        count.shown = count.target;
    }
    count.presses += 1;
}

/// Whether a tick is due: once a whole unit has gathered, and never twice within three frames.
bool tick_due(PrizeCountUp& count, float amount) {
    count.tick += amount;
    const int since = count.since_tick;
    count.since_tick += 1;
    if (count.tick >= 1) {
        if (since >= kTickGap) {
            count.tick = 0;
            count.since_tick = 0;
            return true;
        }
        count.tick = 1;
        return false;
    }
    if (since >= kTickGap) {
        count.since_tick = 3;
    }
    return false;
}

}  // namespace

bool step_prize_count_up(PrizeCountUp& count, bool pressed) {
    if (count.phase == kDone) {
        return false;
    }
    if (count.waited < count.delay + 2) {
        count.waited += 1;
        return false;
    }
    if (pressed) {
        take_press(count);
    }
    const int frame = count.frames;
    count.frames += 1;
    const Growth step = growth_of(count, frame);
    count.accel = count.accel + step.growth;
    const float amount = (count.accel + step.base) * count.factor;
    count.speed = amount;
    const float total = count.carry + amount;
    const auto whole = static_cast<std::int64_t>(total);
    count.carry = total - std::trunc(total);
    // Measured against what is left, so that a sum near the most a count holds cannot pass it.
    if (whole >= count.target - count.shown) {
        count.shown = count.target;
        count.phase = kDone;
        return false;
    }
    count.shown += whole;
    return tick_due(count, amount);
}

}  // namespace trov::game
