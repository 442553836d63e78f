/*
 * Turns each hub's height over the road into a suspension coordinate, then into spring, damper and
 * load figures, and at last into the vertical forces on the body. The coordinate falls as a wheel
 * is compressed, so the bump limit is its lower end and droop its upper end. `terrain_factor` or
 * `suspension_coords` has to fill `susp_x` before `suspension` reads it. Between ticks
 * `Wheel::susp` carries the held coordinate, from which the next damper speed is taken.
 */
#include "sim/car/chassis/suspension.h"
#include "sim/car/car_slot.h"

#include <array>
#include <cstdint>

#include "core/memo/recent_results.h"
#include "sim/car/arithmetic.h"
#include "sim/car/special/pod.h"
#include "sim/program/maths/rule_maths.h"

namespace trov::sim::exact {
namespace {

// With a drop of 0.04 between speeds 20 and 60, speed 30 gives 0.04 * 10 / 40 = 0.01. Equal start
// and full speeds never reach the division, since one of the two tests then catches the speed.
F ride_drop(const Kind7Ride& ride, F speed) {
    if (speed <= ride.drop_start) {
        return kZero;
    }
    if (speed >= ride.drop_full) {
        return ride.drop;
    }
    return (ride.drop * (speed - ride.drop_start)) / (ride.drop_full - ride.drop_start);
}

// The spring force of minus the preload makes force plus preload zero, in agreement with the zero
// load. Storing droop lets the damper speed on landing count from full extension.
F hang_free(Wheel& w, const Suspension& s) {
    w.load = kZero;
    w.susp = s.droop;
    w.damper_v = kZero;
    w.damper_f = kZero;
    w.spring_f = -s.preload;
    return w.spring_f;
}

/// Each axle's origin of suspension travel, the mounting's offset less the tyre's radius, met
/// lately, by the patterns of both axles' figures, in each car's slot: they change only with a
/// car's build, so an entry cannot go stale. Each thread has its own.
using RecentOrigins =
    RecentResults<std::array<std::uint32_t, 2 * kAxles>, PerAxle<F>, kCarSlotBits>;

constinit thread_local RecentOrigins t_origins;

PerAxle<F> travel_origins(const Car& car) {
    const Params& p = car.p;
    // The key has to hold every figure the lambda reads, or a changed one would return an old
    // origin.
    const std::array<std::uint32_t, 2 * kAxles> key{p.susp[0].offset.bits, p.tire_radius[0].bits,
                                                    p.susp[1].offset.bits, p.tire_radius[1].bits};
    return t_origins.get_at(car_slot(car), key, [&] {
        PerAxle<F> origins;
        for (int axle = 0; axle < kAxles; ++axle) {
            origins[axle] = p.susp[axle].offset - p.tire_radius[axle];
        }
        return origins;
    });
}

}  // namespace

void suspension_coords(Car& car, F terrain) {
    const PerAxle<F> origins = travel_origins(car);
    for (int i = 0; i < kWheels; ++i) {
        const Wheel& w = car.w[i];
        const F origin = origins[axle_of(i)];
        car.susp_x[i] = terrain * (((car.pos.z + w.hub.z) - w.ground0) - w.bump) + origin;
    }
}

unsigned bump_mask(const Car& car, unsigned bits) {
    for (int i = 0; i < kWheels; ++i) {
        if (car.susp_x[i] < car.p.susp[axle_of(i)].bump_limit) {
            bits |= 1u << i;
        }
    }
    return bits;
}

void terrain_factor(Car& car) {
    car.terrain = car.ground_up.z / car.up.z;
    suspension_coords(car, car.terrain);
    car.bump_mask = static_cast<std::uint8_t>(bump_mask(car, 0));
}

// Speeds count up to 1 either way. With `bump_o` 100, `bump_g` 500 and `bump_t` 0, a speed of
// -0.25 gives 100 + 500 * 0.5 = 350. Zero speed takes the rebound branch.
F damper_force(const Suspension& s, F speed) {
    if (negative(speed)) {
        return s.bump_o + s.bump_g * ee::sqrt(at_most(-speed, kOne) - s.bump_t);
    }
    return -s.reb_o - s.reb_g * ee::sqrt(at_most(speed, kOne) - s.reb_t);
}

F kind7_ride_force(const Car& car, int wheel, F x, const Kind7Ride& ride) {
    const int axle = axle_of(wheel);
    const Suspension& s = car.p.susp[axle];
    const F drop = ride_drop(ride, car.speed);
    // Zero at the lowered height, negative below it; only then is there support, growing in
    // proportion until `engage_span` is used up.
    const F sag = (x - s.x_static) + drop;
    F support = kZero;
    if (negative(sag)) {
        F share = ride.engage_force / ride.axle_div[axle];
        if (-sag < ride.engage_span) {
            share = (share * sag) / -ride.engage_span;
        }
        support = (share * (axle == 0 ? car.p.xe54 : car.p.xe58)) * kHalf;
    }
    // Takes back what a linear spring gains from sitting lower: at stiffness 50000 a drop of 0.02
    // adds 1000 there and removes 1000 here.
    return support - s.k * drop;
}

F wheel_suspension(Wheel& w, const Suspension& s, F inv_dt, F x, const Kind7Ride* ride,
                   const Car* car, int wheel) {
    if (s.droop < x) {
        return hang_free(w, s);
    }
    const F held = ee::max(x, s.bump_limit);
    F spring = -held * (car ? pod_spring(*car, wheel, s.k) : s.k);
    // The squared term is zero at the knee, so the force has no jump there.
    const F past_knee = held - s.knee;
    if (negative(past_knee)) {
        spring += (past_knee * past_knee) * s.k2;
    }

    // Has to precede the write to `susp`. It uses the unclamped `x`, so a wheel resting past its
    // limit still reads as compressing: limit -0.10, `x` -0.12 and `inv_dt` 60 give -1.2.
    const F speed = inv_dt * (x - w.susp);
    F damper = damper_force(s, speed);
    if (negative(speed) && held < s.knee) {
        damper -= s.bump_damping * ee::max(speed, kMinusOne);
    }
    if (ride && car && (ride->present & 1) && car->p.special == kSpecialRide) {
        // Counted with the damper, so it reaches the load but not `spring_f`, from which
        // `suspension` builds the body forces.
        damper += kind7_ride_force(*car, wheel, held, *ride);
    }

    const F total = spring + damper;
    w.susp = held;
    w.damper_v = speed;
    w.spring_f = spring;
    w.damper_f = damper;
    w.load = non_negative(total + s.preload);
    return total;
}

// A square that keeps the sign of the twist: with `anti_roll` 1000000, a twist of 0.02 gives 400
// and -0.02 gives -400.
F anti_roll(F a, F b, const Suspension& s) {
    const F twist = a - b;
    return (negated_if(negative(twist), s.anti_roll) * twist) * twist;
}

F wheel_camber(const Params& p, int wheel, F steer, F travel) {
    const int axle = axle_of(wheel);
    const F camber = p.camber[axle] + p.camber_gain[axle] * travel;
    if (axle != 0 || is_zero(p.steer_camber)) {
        return camber;
    }
    const F lean = steer * p.steer_camber;
    // The front wheels swap ratios when the lean changes sign. With ratios 1 and 0.8, a lean of 2
    // gives 2 and -1.6, and a lean of -2 gives -1.6 and 2.
    return camber +
           negated_if(wheel == 1, lean * p.steer_ratio[negative(lean) ? 1 - wheel : wheel]);
}

F hub_half_track(const Behaviour& behaviour, const Params& p, int wheel, F travel) {
    const F arm = p.swing_arm[axle_of(wheel)];
    F half_track = p.half_track[axle_of(wheel)];
    if (!is_zero(arm)) {
        // The arm's swing draws the wheel inwards: arm 0.3 and travel 0.4 give a cosine of 0.6 and
        // shorten the half track by 0.12.
        half_track -= (kOne - ee::cos(atan2(behaviour, travel, arm))) * arm;
    }
    return negated_if(wheel % 2 == 0, half_track);
}

F suspension(Car& car, const Kind7Ride* ride) {
    const Params& p = car.p;
    for (int i = 0; i < kWheels; ++i) {
        Wheel& w = car.w[i];
        const Suspension& s = p.susp[axle_of(i)];
        wheel_suspension(w, s, car.inv_dt, car.susp_x[i], ride, &car, i);
        const F travel = w.susp - s.x_static;
        w.half_track = hub_half_track(car.behaviour, p, i, travel);
        w.camber = wheel_camber(p, i, car.steer_cmd, travel);
    }

    const F front_bar = anti_roll(car.w[0].susp, car.w[1].susp, p.susp[0]);
    const F rear_bar = anti_roll(car.w[2].susp, car.w[3].susp, p.susp[1]);
    const F front_air = car.downforce[0] * kHalf;
    const F rear_air = car.downforce[1] * kHalf;
    const F lengthwise = p.long_transfer * (car.drive_sum - car.x4d0);
    const F sideways = p.lat_transfer * -car.a_y;
    // The bar, lengthwise and sideways terms each cancel over the four wheels, so they only shift
    // force about; springs and downforce set the sum.
    car.body_force[0] = (((car.w[0].spring_f - front_bar) - front_air) + lengthwise) + sideways;
    car.body_force[1] = (((car.w[1].spring_f + front_bar) - front_air) + lengthwise) - sideways;
    car.body_force[2] = (((car.w[2].spring_f - rear_bar) - rear_air) - lengthwise) + sideways;
    car.body_force[3] = (((car.w[3].spring_f + rear_bar) - rear_air) - lengthwise) - sideways;
    return sideways;
}

}  // namespace trov::sim::exact
