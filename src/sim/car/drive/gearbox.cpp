/*
 * Chooses a car's gear for the next tick and sets the clutch state that the change needs. Control
 * enters at gear_step: a stepless gearbox goes to stepless_gear, while the others ask
 * gear_decision, which picks a shift function by the driver's style. Those functions answer with a
 * gear or kKeepGear, and gear_step then applies the answer. They share the shift_lockout latch,
 * which makes one press count as one shift.
 */
#include "sim/car/drive/gearbox.h"

#include "sim/car/arithmetic.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

enum RequestMode : std::uint8_t { kRequestHolds = 1, kRequestShifts = 2 };

// Turns a gear that is already engaged into kKeepGear, because gear_step would otherwise put the
// clutch through a shift again on every tick that asks for it.
int select(const Car& car, int gear) {
    return car.gear == gear ? kKeepGear : gear;
}

/// Counts the latch down and tells whether it blocks this tick. It waits for a held request's
/// release.
bool locked_out(Car& car, bool request_held) {
    if (car.shift_lockout == 0) {
        return false;
    }
    // Values above 1 count down even under a held request, but the last step waits for the
    // release: 3 goes to 2, then 1, and stays there while the request is held. The tick that
    // clears the latch is still blocked, so a new request counts from the next one.
    if (car.shift_lockout > 1 || !request_held) {
        --car.shift_lockout;
    }
    return true;
}

/// Takes the driver's shift request, going no lower than `lowest`.
int requested_shift(Car& car, int lowest) {
    const bool up = car.shift_req > 0 && car.gear < car.p.d.top_gear();
    const bool down = car.shift_req < 0 && car.gear > lowest;
    if (!up && !down) {
        return kKeepGear;
    }
    car.shift_lockout = 1;
    return up ? car.gear + 1 : car.gear - 1;
}

F road_speed_at(const Car& car, int rpm, int gear) {
    return (F(rpm) * kRpmToRad(car.behaviour)) / car.p.d.gear_speed[gear];
}

// The hybrid layout watches both axles under the earlier rule and only the rear under the later
// one. The split layout watches none under the earlier rule, so its grip test then passes.
bool upshift_watches(const Car& car, int axle) {
    const bool later_layouts = car.behaviour.vexlin(Rule::drive_layout);
    switch (car.p.d.layout) {
    case kLayoutRear:
    case kLayoutFixedShare:
    case kLayoutGripSensed:
    case kLayoutSteerSensed:
        return axle == 1;
    case kLayoutFront:
    case kLayoutViscous:
        return axle == 0;
    case kLayoutCentreDiff:
        return true;
    case kLayoutHybrid:
        return axle == 1 || !later_layouts;
    case kLayoutSplit:
        return later_layouts;
    default:
        return false;
    }
}

/// Revs that come from a spinning or flying wheel are no reason to shift up.
bool driven_wheels_grip(const Car& car) {
    for (int i = 0; i < kWheels; ++i) {
        const Wheel& w = car.w[i];
        if (upshift_watches(car, axle_of(i)) &&
            (is_zero(w.load) || w.slip_ratio < tyre_of(car, i).slip_drive * w.slip_gain)) {
            return false;
        }
    }
    return true;
}

int downshift_rpm(const Car& car, const GearSettings& settings) {
    // This threshold lies far below engine speeds, so shift_by_rpm does not drop from first gear
    // into reverse. Returning here also keeps the table index from going negative: gear 2 reads
    // entry 0.
    if (car.gear == 1) {
        return -20000;
    }
    int rpm = car.p.d.down_rpm[std::min<int>(car.gear, kMaxGears) - 2];
    if (car.throttle_pedal < kTwentieth(car.behaviour)) {
        rpm += 100 * settings.coast_raise;
    }
    if (car.brake_pedal > kFourFifths(car.behaviour)) {
        rpm += 100 * settings.brake_raise;
    }
    if (car.throttle_pedal > kQuarter) {
        rpm -= 100 * settings.throttle_lower;
    }
    return rpm;
}

int shift_by_rpm(const Car& car, const GearSettings& settings) {
    if (car.gear == 1 && car.p.d.gears == 1) {
        return kKeepGear;
    }
    if (car.rpm < downshift_rpm(car, settings)) {
        return car.gear - 1;
    }
    const bool wants_up = car.gear < car.p.d.top_gear() && car.rpm > car.p.d.up_rpm;
    return wants_up && driven_wheels_grip(car) ? car.gear + 1 : kKeepGear;
}

void engage_direction(Car& car, bool forward) {
    // Acts only on a change of direction, so that the clutch is not sent back to launching on
    // every tick.
    if ((car.gear != kReverseGear) != forward) {
        car.gear = forward ? 1 : kReverseGear;
        car.clutch = kClutchLaunching;
    }
}

}  // namespace

void set_gear(Car& car, std::uint8_t gear) {
    car.gear = gear;
}

unsigned gear_for_speed(const Car& car, F speed) {
    const Driveline& d = car.p.d;
    if (negative(speed)) {
        return kReverseGear;
    }
    if (d.kind == kGearboxStepless && car.behaviour.vexlin(Rule::driveline_block)) {
        return 1;
    }
    // Takes the lowest gear whose road speed at 500 rpm below up_rpm still exceeds the given
    // speed. With up_rpm at 6500, each gear is tested at 6000 rpm. A speed beyond them all gets
    // the top gear.
    for (int gear = 1; gear < d.top_gear(); ++gear) {
        if (speed < road_speed_at(car, d.up_rpm - 500, gear)) {
            return gear;
        }
    }
    return d.top_gear();
}

void kickdown_step(Car& car) {
    constexpr int kNoTarget = -1;
    int target =
        positive(car.throttle_pedal) ? ee::to_int((kOne - car.throttle_pedal) * F(3)) : kNoTarget;
    if (car.brake_pedal == kOne) {
        target = 0;
    }
    if (car.kickdown_timer != 0) {
        --car.kickdown_timer;
    }
    if (target == kNoTarget || target == car.kickdown) {
        car.kickdown_count = 0;
        return;
    }
    // A step down takes 13 or 11 ticks and a step up 61 or 51, so early upshifts fade quickly and
    // return slowly. The count is kept when the target moves to the other side of the present
    // value.
    const bool down = target < car.kickdown;
    const int delay = down ? ticks(car.behaviour, 13, 11) : ticks(car.behaviour, 61, 51);
    if (++car.kickdown_count >= delay) {
        car.kickdown_timer = static_cast<std::uint8_t>(tick_rate(car.behaviour));
        car.kickdown_count = 0;
        car.kickdown += down ? -1 : 1;
    }
}

int shift_auto(Car& car, const GearSettings& settings, bool kickdown) {
    // This counter and the kickdown step move before the latch can return, so a locked tick still
    // counts for them.
    if (car.antihunt != 0) {
        --car.antihunt;
    }
    if (kickdown) {
        kickdown_step(car);
    }
    if (locked_out(car, car.shift_req != 0)) {
        return kKeepGear;
    }

    // The direction comes before requests and revs. Throttle below walking speed selects first
    // gear even while the car rolls backward; without throttle, the same roll selects reverse.
    const int gear = car.gear;
    const F walking = kOneKmh(car.behaviour);
    if (car.reverse_req) {
        return select(car, kReverseGear);
    }
    if (car.speed > walking && gear == kReverseGear) {
        return 1;
    }
    if (!is_zero(car.throttle) && car.speed < walking) {
        return select(car, 1);
    }
    if (is_zero(car.throttle) && car.speed < -walking && gear != kReverseGear) {
        return kReverseGear;
    }
    // Forces an upshift when the car outruns the gear, whatever the wheels' grip or antihunt say.
    // With rev_limit at 7000, the gear's road speed at 7500 rpm is the bound.
    if (gear >= 1 && gear < car.p.d.top_gear() &&
        road_speed_at(car, car.p.e.rev_limit + 500, gear) < car.speed) {
        return gear + 1;
    }

    if (settings.request_mode == kRequestShifts) {
        const int requested = requested_shift(car, 1);
        if (requested != kKeepGear) {
            car.antihunt = static_cast<std::uint16_t>(ticks(car.behaviour, 240, 200));
        }
        // After a driver's shift the automatic stays out for 240 or 200 ticks. Further requests
        // still pass during that time, and each one restarts it.
        if (car.antihunt != 0) {
            return requested;
        }
    } else if (settings.request_mode == kRequestHolds && car.shift_req != 0) {
        return kKeepGear;
    }

    // Waits until the last shift has finished; otherwise the revs during it could start another.
    if (car.clutch != kClutchClosed || gear == kReverseGear) {
        return kKeepGear;
    }
    if (kickdown) {
        // With a speed that suits gear 3 and a kickdown of 2, the choice is gear 5, or 4 if that
        // is the top. This path skips the rpm thresholds and the grip test.
        const int early = static_cast<int>(gear_for_speed(car, car.speed)) + car.kickdown;
        return select(car, std::min(early, car.p.d.top_gear()));
    }
    return shift_by_rpm(car, settings);
}

int shift_manual(Car& car) {
    if (car.reverse_req) {
        return select(car, kReverseGear);
    }
    if (car.gear == kReverseGear && !is_zero(car.throttle_pedal)) {
        // A car still rolling backward gets the reverse gear from gear_for_speed, so the result is
        // raised to at least first.
        return std::max<int>(gear_for_speed(car, car.speed), 1);
    }
    return locked_out(car, car.shift_req != 0) ? kKeepGear : requested_shift(car, 1);
}

int shift_sequential(Car& car) {
    if (locked_out(car, car.shift_req != 0 || car.reverse_req != 0)) {
        return kKeepGear;
    }
    if (!car.reverse_req) {
        return requested_shift(car, 1);
    }
    // Arms the latch only when the gear really changes, since select keeps the gear if the car is
    // already in reverse.
    if (car.gear != kReverseGear) {
        car.shift_lockout = 1;
    }
    return select(car, kReverseGear);
}

// With reverse as the lowest gear, a down request in first gear reaches it, and reverse_req plays
// no part.
int shift_sequential_reverse(Car& car) {
    return locked_out(car, car.shift_req != 0) ? kKeepGear : requested_shift(car, kReverseGear);
}

int gear_decision(Car& car, const GearSettings& settings) {
    if (car.hold != 0) {
        return select(car, 1);
    }
    switch (active_style(car)) {
    case kStyleAutomatic:
        return shift_auto(car, settings, false);
    case kStyleKickdown:
        return shift_auto(car, settings, true);
    case kStyleManual:
        return shift_manual(car);
    case kStyleClutchPedal:
    case kStyleSequential:
    case kStyleClutchOnShift:
        return shift_sequential(car);
    case kStyleSequentialReverse:
        return shift_sequential_reverse(car);
    default:
        return kKeepGear;
    }
}

// Between the two walking speeds, with no throttle and no reverse request, no branch runs and the
// present direction stays.
void stepless_gear(Car& car) {
    const F walking = kOneKmh(car.behaviour);
    if (car.reverse_req) {
        engage_direction(car, false);
    } else if (car.speed > walking || positive(car.throttle)) {
        engage_direction(car, true);
    } else if (car.speed < -walking) {
        engage_direction(car, false);
    }
}

void gear_step(Car& car, const GearSettings& settings) {
    if (car.p.d.kind == kGearboxStepless) {
        stepless_gear(car);
        return;
    }
    const int gear = gear_decision(car, settings);
    car.direction_held = 0;
    if (gear == kKeepGear) {
        return;
    }
    const bool to_reverse = gear == kReverseGear;
    const bool from_reverse = car.gear == kReverseGear;
    if (car.electric == 1) {
        // An electric car refuses to change between forward and reverse at 5 km/h or more, keeps
        // its gear and raises direction_held. Its other changes leave the clutch alone.
        if (to_reverse != from_reverse && ee::abs(car.speed) >= kFiveKmh(false)) {
            car.direction_held = 1;
            return;
        }
    } else if (car.clutch != kClutchOpen) {
        // A change into or out of reverse needs a launch, while forward shifts use the shorter
        // shifting state. An open clutch stays open.
        if (to_reverse || from_reverse) {
            car.clutch = kClutchLaunching;
        } else if (car.p.d.kind != kGearboxSteplessManual) {
            car.clutch = kClutchShifting;
        }
    }
    car.gear = static_cast<std::uint8_t>(gear);
}

}  // namespace trov::sim::exact
