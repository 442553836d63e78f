/*
 * Turns the forces on the wheels into new rim speeds. wheel_net_torque must come first, because it
 * overwrites each wheel's torque with road reaction and braking. torque_vectoring then adds the
 * hybrid motors and moves torque across vectoring axles, and wheel_speeds finally applies the
 * result through each axle's differential type. Except for free wheels, the mean speed comes from
 * axle_speed, and the differential decides only how far the two wheels differ from it.
 */
#include "sim/car/drive/wheel_torque.h"

#include "sim/car/arithmetic.h"
#include "sim/car/drive/hybrid.h"
#include "sim/car/drive/hybrid_front.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

/// Drives the axle's second wheel toward an eighth above or below the mean rim speed.
void vector_axle(Car& car, int axle) {
    constexpr Paired kTopSpeed{0x42480001, 0x4247FFFF};   // 180 km/h
    constexpr Paired kSteerGain{0x40747645, 0x40747648};  // full at 15 degrees
    constexpr F kEighth = ee::bits(0x3E000000);
    constexpr F kTakenShare = ee::bits(0x3F100000);  // 0.5625
    constexpr F kGivenShare = ee::bits(0x3EE00000);  // 0.4375

    if (car.speed < kTenKmh(car.behaviour) || car.speed > kTopSpeed(car.behaviour)) {
        return;
    }
    const F steering = at_most(magnitude(car.steer_cmd) * kSteerGain(car.behaviour), kOne);
    const F amount = steering * car.p.d.diff_initial[axle];
    if (is_zero(amount)) {
        return;
    }
    const int first = 2 * axle;
    const int second = first + 1;
    // A mean of 20 gives a target of 22.5 for positive steering and 17.5 for negative.
    F target = (car.w[first].rim_speed + car.w[second].rim_speed) * kHalf;
    if (!is_zero(car.steer_cmd)) {
        target += negated_if(negative(car.steer_cmd), target * kEighth);
    }
    if (car.w[second].rim_speed == target) {
        return;
    }
    // Of an amount of 100, the lagging wheel gets 43.75 and the other loses 56.25, so the axle as
    // a whole loses an eighth of it.
    const bool second_lags = car.w[second].rim_speed < target;
    car.t[second_lags ? second : first].torque += amount * kGivenShare;
    car.t[second_lags ? first : second].torque -= amount * kTakenShare;
}

/// A brake stops a wheel but never turns it the other way.
void spin_free_wheel(Car& car, int wheel) {
    const F before = car.w[wheel].rim_speed;
    const F after = before + (car.t[wheel].torque * car.p.d.wheel_gain[axle_of(wheel)]) * car.dt;
    // A braked wheel that starts at rest or would pass through zero is set to zero. Without brake
    // torque it may change direction freely.
    const bool stops = is_zero(before) || (negative(before) ? positive(after) : negative(after));
    car.w[wheel].rim_speed = stops && !is_zero(car.t[wheel].brake_torque) ? kZero : after;
}

/// The two wheels of one driven axle.
class Differential {
public:
    // Takes the speed difference once, before the wheels move, so each object serves one axle for
    // one tick.
    Differential(Car& car, int axle)
        : car_(car),
          axle_(axle),
          a_(2 * axle),
          b_(2 * axle + 1),
          difference_(car.w[a_].rim_speed - car.w[b_].rim_speed) {}

    void turn_locked() {
        car_.w[a_].rim_speed = mean_speed();
        car_.w[b_].rim_speed = mean_speed();
    }

    /// Returns true when the wheels' speeds met within the tick.
    bool turn_open() {
        const F torque_difference = car_.t[a_].torque - car_.t[b_].torque;
        const F change = ((torque_difference * car_.p.d.wheel_gain[axle_]) * kHalf) * car_.dt;
        F half = difference_ * kHalf + change;
        // A change of sign means that the faster wheel would become the slower one. With half the
        // difference at 1 and a change of -1.5, the result is set to 0 and both wheels turn at the
        // mean speed.
        const bool met = negative(difference_ * half);
        if (met) {
            half = kZero;
        }
        car_.w[a_].rim_speed = mean_speed() + half;
        car_.w[b_].rim_speed = mean_speed() - half;
        return met;
    }

    void turn_torque_sensed() {
        const Driveline& d = car_.p.d;
        const F drive = car_.drive_torque[axle_];
        const F sensed =
            negative(drive) ? d.diff_decel[axle_] * -drive : drive * d.diff_accel[axle_];
        const F friction = ee::max(sensed, d.diff_initial[axle_]);
        if (car_.diff_lock[axle_]) {
            const F torque_difference = car_.t[a_].torque - car_.t[b_].torque;
            // The bound is twice the friction, because moving a torque from one wheel to the other
            // changes their difference by double. A friction of 100 holds a difference of up to
            // 200.
            if (ee::abs(torque_difference) <= doubled(friction)) {
                turn_locked();
                return;
            }
        }
        // The friction must move before turn_open reads the torques. The lock closes again once
        // the speeds meet.
        transfer(friction);
        car_.diff_lock[axle_] = turn_open();
    }

    void turn_viscous() {
        const Driveline& d = car_.p.d;
        // The torque grows with the square of the speed difference up to a cap: with diff_initial
        // at 4, a difference of 1 counts as 1 and a difference of 3 as 4.
        transfer(d.diff_accel[axle_] * lesser(d.diff_initial[axle_], difference_ * difference_));
        turn_open();
    }

private:
    F mean_speed() const { return car_.p.tire_radius[axle_] * car_.axle_speed[axle_]; }

    /// Moves torque from the faster wheel to the slower.
    void transfer(F torque) {
        if (!is_zero(difference_)) {
            car_.t[negative(difference_) ? a_ : b_].torque += torque;
            car_.t[negative(difference_) ? b_ : a_].torque -= torque;
        }
    }

    Car& car_;
    int axle_, a_, b_;
    // Declared after the wheel indices because its initialiser reads them, and members are
    // initialised in the order of declaration.
    F difference_;
};

}  // namespace

void wheel_net_torque(Car& car) {
    for (int i = 0; i < kWheels; ++i) {
        TireForce& t = car.t[i];
        t.torque = -car.p.tire_radius[axle_of(i)] * (t.react_drive + t.react_brake);
        // Brake torque opposes the direction of roll, so a wheel at rest gets none here.
        if (!is_zero(car.w[i].rim_speed)) {
            t.torque += negated_if(positive(car.w[i].rim_speed), t.brake_torque);
        }
    }
}

void torque_vectoring(Car& car, const Hybrid& hybrid) {
    if (hybrid_car(car, hybrid)) {
        hybrid_front_motors(car, hybrid);
    }
    for (int axle = 0; axle < kAxles; ++axle) {
        const std::uint8_t type = car.p.d.diff_type[axle];
        if (type == kDiffVectoring || type == kDiffVectoringB) {
            vector_axle(car, axle);
        }
    }
}

void wheel_speeds(Car& car) {
    for (int axle = 0; axle < kAxles; ++axle) {
        Differential differential(car, axle);
        switch (car.p.d.diff_type[axle]) {
        case kDiffFreeWheels:
            spin_free_wheel(car, 2 * axle);
            spin_free_wheel(car, 2 * axle + 1);
            break;
        case kDiffSpool:
            differential.turn_locked();
            break;
        case kDiffTorqueSensed:
        case kDiffTorqueSensedB:
            differential.turn_torque_sensed();
            break;
        case kDiffViscous:
            differential.turn_viscous();
            break;
        // Vectoring axles have no case of their own, so they turn as open differentials with the
        // torques already shifted.
        default:
            differential.turn_open();
            break;
        }
    }
}

}  // namespace trov::sim::exact
