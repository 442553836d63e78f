/*
 * Moves the clutch between open, slipping and closed, in two halves around the axle step.
 * `brakes_and_clutch` comes first: it settles the state, notes the speeds of both sides and sets
 * the brake torques. Once the axles have moved, `engine_speed` compares the new speeds with the
 * noted ones to see whether the sides have met, and then sets the engine's speed.
 */
#include "sim/car/drive/clutch.h"

#include "sim/car/arithmetic.h"
#include "sim/car/drive/electric.h"
#include "sim/car/drive/engine.h"
#include "sim/car/drive/hybrid.h"
#include "sim/car/drive/shafts.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

bool has_hand_clutch(const Car& car) {
    const std::uint8_t style = active_style(car);
    return style == kStyleClutchPedal || style == kStyleClutchOnShift;
}

F rad_per_second(const Car& car, int rpm) {
    return F(rpm) * kRpmToRad(car.behaviour);
}

/// Whether an open clutch starts to engage. A request below the launch speed cancels itself.
bool starts_engaging(Car& car) {
    if (is_zero(car.clutch_req)) {
        return false;
    }
    const F rolling = kTenKmh(car.behaviour);
    // A car already rolling in its gear's direction needs only the throttle. Otherwise the engine
    // must turn faster than `launch_rpm`: at a launch speed of 3000, 3001 engages and 3000 drops
    // the request.
    if (car.gear == kReverseGear ? car.speed < -rolling : car.speed > rolling) {
        return car.throttle > kQuarter;
    }
    if (car.p.d.launch_rpm < car.rpm) {
        return true;
    }
    car.clutch_req = kZero;
    return false;
}

void begin_slipping_tick(Car& car) {
    // These are the speeds before the axles move. `end_slipping_tick` needs them to tell which
    // side was faster.
    car.clutch_engine = car.omega;
    car.clutch_wheel = wheel_side_speed(car);
    if (car.clutch == kClutchShifting && !has_hand_clutch(car)) {
        // Match the engine to the new gear.
        car.throttle = car.clutch_wheel < car.clutch_engine ? kZero : kOne;
    }
}

void run_engine_free(Car& car, const Hybrid& hybrid) {
    const F torque = hybrid_car(car, hybrid) ? hybrid_open_clutch_torque(car, hybrid)
                                             : engine_torque(car, car.throttle);
    // No wheel load acts on the engine here, so its own inertia alone resists the torque. Idle is
    // the floor.
    car.omega += (torque * car.p.d.inv_engine_inertia) * car.dt;
    car.omega = ee::max(car.omega, rad_per_second(car, car.p.e.idle));
}

/// A hand clutch let in at once snatches the wheels up to the engine's speed.
void drop_clutch(Car& car) {
    // At 300 rad/s and a drive ratio of 10, both axles jump to 30 rad/s, and a tyre of 0.3 m gets
    // a rim speed of 9. The rims are set as well so that they agree with their axles.
    const F axle_speed = car.omega / drive_ratio(car);
    car.axle_speed.fill(axle_speed);
    for (int i = 0; i < kWheels; ++i) {
        car.w[i].rim_speed = car.p.tire_radius[axle_of(i)] * axle_speed;
    }
    car.clutch = kClutchClosed;
}

bool would_stall(const Car& car) {
    if (car.clutch == kClutchShifting) {
        // A shift opens the clutch once the wheel side is no faster than idle. A launch opens it
        // only under hard braking, with the engine less than 500 rpm above idle or the car below
        // 10 km/h.
        return rad_per_second(car, car.p.e.idle) >= car.clutch_wheel;
    }
    return car.brake_pedal > kThreeQuarters &&
           (car.omega < rad_per_second(car, car.p.e.idle + 500) ||
            ee::abs(car.speed) < kTenKmh(car.behaviour));
}

void end_slipping_tick(Car& car) {
    if (has_hand_clutch(car) && car.clutch_req == kOne) {
        drop_clutch(car);
        return;
    }
    const F wheel_side = wheel_side_speed(car);
    // The sides have met if their order turned round during the tick, as they rarely become
    // exactly equal. Engine 300 and wheels 280 before, 288 and 290 after, close the clutch at 290.
    const bool sides_met = (car.clutch_engine <= car.clutch_wheel && wheel_side <= car.omega) ||
                           (car.clutch_wheel <= car.clutch_engine && car.omega <= wheel_side);
    if (sides_met) {
        car.clutch = kClutchClosed;
        car.shift_lockout = static_cast<std::uint8_t>(ticks(car.behaviour, 12, 10));
        car.omega = wheel_side;
    } else if (would_stall(car)) {
        car.clutch = kClutchOpen;
    }
}

}  // namespace

void clutch_engage(Car& car) {
    if (car.electric == 1) {
        car.clutch = kClutchClosed;
        return;
    }
    switch (car.clutch) {
    case kClutchClosed:
        if (is_zero(car.clutch_req)) {
            car.clutch = kClutchOpen;
        } else if (car.p.d.follows_ratio()) {
            // `ratio_step` divides by this speed, so a stepless gearbox needs it even with the
            // clutch closed.
            car.clutch_wheel = wheel_side_speed(car);
        }
        break;
    case kClutchOpen:
        if (starts_engaging(car)) {
            car.clutch = kClutchLaunching;
            begin_slipping_tick(car);
        }
        break;
    case kClutchLaunching:
    case kClutchShifting:
        begin_slipping_tick(car);
        break;
    default:
        break;
    }
}

void brakes_and_clutch(Car& car) {
    car.clutch_engine = kZero;
    car.clutch_wheel = kZero;
    clutch_engage(car);

    for (int i = 0; i < kWheels; ++i) {
        // This assignment clears the last tick's torque, so the handbrake and the electric hold
        // must be added after it.
        car.t[i].brake_torque = car.w[i].brake * car.p.brake_torque[axle_of(i)];
    }
    const F handbrake = car.handbrake * car.p.handbrake_torque;
    car.t[2].brake_torque += handbrake;
    car.t[3].brake_torque += handbrake;
    if (car.electric == 1) {
        electric_hold_brake(car);
    }

    // The flags wait for the last brake torque, so that a wheel held only by the handbrake also
    // counts as braked.
    for (int i = 0; i < kWheels; ++i) {
        car.w[i].flags = (is_zero(car.t[i].brake_torque) ? 0 : kWheelBraked) |
                         (is_zero(car.w[i].load) ? kWheelUnloaded : 0);
    }
}

void engine_speed(Car& car, const Hybrid& hybrid) {
    switch (car.clutch) {
    case kClutchOpen:
        run_engine_free(car, hybrid);
        break;
    case kClutchClosed:
        car.omega = wheel_side_speed(car);
        if (car.p.d.follows_ratio()) {
            car.omega = car.later.cvt_ratio * car.omega;
        }
        break;
    case kClutchLaunching:
    case kClutchShifting:
        end_slipping_tick(car);
        break;
    default:
        break;
    }
    const F fastest = rad_per_second(car, car.p.e.rev_limit + 10);
    // The limit applies to whichever state ran above, and comes before the rpm is derived from the
    // speed. A `rev_limit` of 7000 allows 7010.
    car.omega = negative(car.omega) ? kZero : lesser(car.omega, fastest);
    engine_rpm(car);
}

}  // namespace trov::sim::exact
