/*
 * Turns the speeds and mode of the car's stretch into throttle and brake. `choose_pace` copies
 * them into a `Pace` and overrides the copy for the pit lane, the stops line or a stop in the
 * zone, leaving the driver's own mode untouched. `follow_pace` then picks target and gain by mode;
 * a recovering car skips it and holds a fixed low speed. The braking step must have run before,
 * since its mode and status are read here.
 */
#include "sim/ai/pedals/pedals.h"

#include "sim/ai/driver_state.h"
#include "sim/ai/pedals/speed.h"
#include "sim/ai/plan/stop_zone.h"
#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

constexpr Paired kFiftyKmh{0x415E38E4, 0x415E38E2};
constexpr F kHoldGain = -kHalf;
constexpr F kTurnBrakeGain = kMinusOne;
constexpr F kBrakeGain = -ee::kTwo;
/// A car that has slowed down this far short of its stop drives on.
constexpr F kMissedStop{20};

/// The line's own speeds and mode, as the pits or a stop override them for one step.
struct Pace {
    F current;
    F next;
    std::uint8_t mode;
};

void limit_in_pit_lane(Car& car, const AiPlan& plan, Pace& pace) {
    const F lap = plan.lap_length();
    // The pit lane runs over the start of the lap, so a car in the first half lap counts as beyond
    // its end: on a lap of 5000 m, 100 becomes 5100 while 4800 stays.
    const F distance = car.f3e4 < lap * kHalf ? car.f3e4 + lap : car.f3e4;
    // The 2 km/h on top offset those that `ai_speed_control` takes off its target.
    const F limit = car.ai.pit_speed + kTwoKmh(car.behaviour);
    if (distance < plan.stop_distance(1)) {
        return;
    }
    if (distance < plan.stop_distance(2)) {
        // Only the braking modes use `next`, so a car slows to the limit here once it brakes, but
        // isn't yet held to it.
        pace.next = limit;
    } else if (distance < plan.stop_distance(plan.stop_count() - 3)) {
        // A turn mode makes `follow_pace` hold `current`; in the straight mode it would give full
        // throttle.
        pace = {limit, limit, kModeLeftTurn};
        car.ai.pit_limit = 1;
    }
}

/// Without a stored stop point the game takes the x of the aim for one.
F distance_to_stop(const Car& car, const AiPlan& plan, const AiAim& aim) {
    const StopZone* zone = plan.stop_zone();
    const F stop = zone && zone->keeps_point_of(car.index) ? zone->stop_progress[car.index] : aim.x;
    const F lap = plan.lap_length();
    const F left = stop - car.f3e4;
    // On a lap of 5000 m, a stop at 4900 seen from 100 gives 4800, which becomes -200: the car has
    // just passed it.
    if (left > lap * kHalf) {
        return left - lap;
    }
    return stop < -(lap * kHalf) ? left + lap : left;
}

/// Brakes, creeps up to the stop point, and waits there for the zone to count the stop.
F stop_speed(Car& car, const AiPlan& plan, const AiAim& aim) {
    if (car.ai.stop == kStopWaiting) {
        const StopZone* zone = plan.stop_zone();
        if (!zone || (zone->in_use() && zone->stops_made(car.index) == car.laps)) {
            // The zero returned in this step is dropped by `choose_pace`, which sees the cleared
            // stop and keeps the line's pace, so the car pulls away at once.
            car.ai.stop = kStopNone;
        }
        return kZero;
    }
    const F left = distance_to_stop(car, plan, aim);
    const F speed = planar_length(car.speed, car.lat_speed);
    // This also holds for negative distances, so a car that overshoots stops where it is. Waiting
    // begins only below 1 km/h.
    if (left < kHalf) {
        if (speed < kOneKmh(car.behaviour)) {
            car.ai.stop = kStopWaiting;
        }
        return kZero;
    }
    // Faster cars aim for zero; once below 10 km/h, the car creeps at that speed over the
    // remaining metres.
    if (speed >= kTenKmh(car.behaviour)) {
        return kZero;
    }
    if (left >= kMissedStop) {
        car.ai.stop = kStopNone;
    }
    return kTenKmh(car.behaviour);
}

Pace choose_pace(Car& car, const AiPlan& plan, const AiAim& aim) {
    Pace pace{car.ai.v_cur, car.ai.v_next, car.ai.mode};
    // Cleared at each step, so the flag lasts only while a branch below sets it again.
    car.ai.pit_limit = 0;
    if (car.ai.line == line::pit_lane) {
        limit_in_pit_lane(car, plan, pace);
    } else if (car.ai.line == line::stops) {
        pace = {kTwentyKmh(car.behaviour), kTwentyKmh(car.behaviour), kModeBraking};
        car.ai.pit_limit = 1;
    } else if (car.behaviour.vexlin(Rule::ai_decision) && car.ai.stop != kStopNone) {
        const F speed = stop_speed(car, plan, aim);
        if (car.ai.stop != kStopNone) {
            // Both speeds are set because the mode is still the line's own: turns read `current`,
            // braking reads `next`.
            pace.current = pace.next = speed;
        }
    }
    return pace;
}

/// A driver gains confidence in a long corner.
void hold_corner_speed(Car& car, const AiPlan& plan, const Pace& pace) {
    Driver& ai = car.ai;
    const bool bonus = !(car.x535 & kCarInPitLane) && ai.arc_ticks >= ai.bonus_ticks;
    plan.speed_control(car, bonus ? pace.current + ai.corner_bonus : pace.current, kHoldGain);
    // A status set by the braking step outranks the cornering ones.
    if (ai.status != kStatusFree) {
        return;
    }
    // The speed control has just set the throttle, so anything short of full means that the corner
    // is limiting the car.
    if (ai.throttle != kOne) {
        ai.status = kStatusCornering;
    } else {
        ai.status = pace.mode == kModeLeftTurn ? kStatusFlatOutLeft : kStatusFlatOutRight;
    }
}

void follow_pace(Car& car, const AiPlan& plan, const Pace& pace) {
    Driver& ai = car.ai;
    switch (pace.mode) {
    case kModeStraight:
        ai.throttle = kOne;
        ai.arc_ticks = 0;
        break;
    case kModeLeftTurn:
    case kModeRightTurn:
        hold_corner_speed(car, plan, pace);
        ++ai.arc_ticks;
        break;
    case kModeBraking:
        // Twice the gain used in a turn: the throttle closes over half the excess speed.
        plan.speed_control(car, pace.next, kBrakeGain);
        ai.arc_ticks = 0;
        break;
    case kModeBrakingInTurn:
        plan.speed_control(car, pace.next, kTurnBrakeGain);
        ++ai.arc_ticks;
        break;
    default:
        break;
    }
    // The cap ends the count in a corner without end, at 6000 or 5000 ticks depending on the
    // rules.
    ai.arc_ticks = std::min<int>(ai.arc_ticks, ticks(car.behaviour, 6000, 5000));
}

}  // namespace

void ai_pace(Car& car, const AiPlan& plan, const AiAim& aim) {
    const Pace pace = choose_pace(car, plan, aim);
    if (car.ai.state != kAiRecovering) {
        follow_pace(car, plan, pace);
        return;
    }
    const bool in_pits = car.ai.line == line::pit_lane || car.ai.line == line::stops;
    // `choose_pace` has run for a recovering car too, so its pit limit and stop state stay current
    // even where its speeds go unused.
    plan.speed_control(car, in_pits ? pace.current : kFiftyKmh(car.behaviour), kHoldGain);
    car.ai.arc_ticks = 0;
}

}  // namespace trov::sim::exact
