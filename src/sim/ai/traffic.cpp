/*
 * Reacts to the cars recorded in ai.zone and ai.contact by asking for another lane or scaling down
 * the throttle. Overtaking is tried first; if no lane is requested, the throttle is cut by the
 * contact and the car may make room. The throttle is multiplied, not set, so it must already hold
 * this step's value. The two rule sets differ in what a running cooldown still allows.
 */
#include "sim/ai/traffic.h"

#include "sim/ai/driver_state.h"
#include "sim/car/arithmetic.h"
#include "sim/car/car.h"
#include "sim/car/units.h"
#include "sim/course/ai_course.h"

namespace trov::sim::exact {
namespace {

constexpr int kNoLane = -1;

int lane_left(const Car& car, const AiPlan& plan) {
    return plan.lane_left(car.ai.line, car.ai.next, car.f3e4);
}

int lane_right(const Car& car, const AiPlan& plan) {
    return plan.lane_right(car.ai.line, car.ai.next, car.f3e4);
}

bool being_passed_closely(const Driver& ai) {
    return (ai.zone[kBesideLeft] && ai.zone[kAheadLeft]) ||
           (ai.zone[kBesideRight] && ai.zone[kAheadRight]);
}

bool may_change_lane(const Driver& ai, bool later) {
    const bool busy = ai.status == kStatusAboutToBrake || ai.status == kStatusBraking ||
                      ai.status == kStatusCornering;
    // Under the later rule a new change also waits until the previous one has faded out.
    return ai.line != line::pit_lane && !busy && !(later && positive(ai.blend));
}

/// The inside of the next corner if it is free; never the outside of one taken flat out.
int overtaking_lane(const Car& car, const AiPlan& plan) {
    const Driver& ai = car.ai;
    const int left = ai.zone[kAheadLeft] ? kNoLane : lane_left(car, plan);
    const int right = ai.zone[kAheadRight] ? kNoLane : lane_right(car, plan);
    const int fallback = ai.status == kStatusFlatOutLeft ? kNoLane : right;
    if (ai.next_kind == AiPoint::kLeft) {
        return left < 0 ? fallback : left;
    }
    if (ai.next_kind == AiPoint::kRight && right >= 0) {
        return right;
    }
    // With no corner to favour, the left lane is tried before the right. Before a right-hander
    // this is reached only when the right lane is unavailable.
    return left < 0 || ai.status == kStatusFlatOutRight ? fallback : left;
}

/// Away from a car alongside, or back to the racing line when nothing is near.
void make_room(Car& car, const AiPlan& plan) {
    const Driver& ai = car.ai;
    int near = 0;
    for (int cell = kAhead; cell <= kBesideRight; ++cell) {
        near += static_cast<std::int8_t>(ai.zone[cell]);
    }
    const bool on_left = ai.zone[kBesideLeft] != 0;
    const bool on_right = ai.zone[kBesideRight] != 0;
    // No lane is requested with cars on both sides, or when the cars nearby are not alongside.
    int lane = kNoLane;
    if (near == 0) {
        lane = line::racing;
    } else if (on_left && !on_right && ai.status != kStatusFlatOutLeft) {
        lane = lane_right(car, plan);
    } else if (on_right && !on_left && ai.status != kStatusFlatOutRight) {
        lane = lane_left(car, plan);
    }
    if (lane != kNoLane) {
        plan.request_line(car, lane, false);
    }
}

}  // namespace

void ai_traffic(Car& car, const AiPlan& plan) {
    Driver& ai = car.ai;
    const bool later = car.behaviour.vexlin(Rule::ai_traffic_step);
    if (ai.cooldown > 0) {
        --ai.cooldown;
    }
    if (ai.line == line::stops) {
        return;
    }
    // This comes before the cooldown check, so the lift in the pit lane also happens during a
    // cooldown.
    if (ai.line == line::pit_lane && being_passed_closely(ai)) {
        ai.throttle *= kHalf;
    }
    if (ai.cooldown > 0 && !later) {
        return;
    }

    // Under the later rule a cooldown suppresses overtaking and the lift by zeroing the contact,
    // but the car can still make room.
    F contact = ai.cooldown > 0 ? kZero : ai.contact;
    const bool free_to_move = may_change_lane(ai, later);
    const int lane = free_to_move && positive(contact) ? overtaking_lane(car, plan) : kNoLane;
    if (lane >= 0) {
        plan.request_line(car, lane, false);
        // The later cooldown is six times as long as the earlier one.
        ai.cooldown = static_cast<std::int16_t>(later ? ticks(car.behaviour, 180, 150)
                                                      : ticks(car.behaviour, 30, 25));
        if (!later) {
            return;
        }
        contact = kZero;
    }
    // A contact of 0.3 leaves 70 percent of the throttle; zero leaves it unchanged.
    ai.throttle *= kOne - contact;
    if (free_to_move) {
        make_room(car, plan);
    }
}

}  // namespace trov::sim::exact
