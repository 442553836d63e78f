#include "sim/car/chassis/motion.h"
#include "sim/car/car_slot.h"

#include <array>
#include <cstdint>

#include "core/memo/recent_results.h"
#include "sim/car/arithmetic.h"
#include "sim/car/drive/engine.h"
#include "sim/car/tyre/grip.h"
#include "sim/car/tyre/slip.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

/// The inverse masses met lately, by the wheels that roll free (a bit each) and the patterns of
/// the masses, in each car's slot. They change only as wheels lock or leave the ground and with a
/// car's build, so an entry cannot go stale. Each thread has its own.
using RecentInverseMasses = RecentResults<std::array<std::uint32_t, 5>, F, kCarSlotBits>;

constinit thread_local RecentInverseMasses t_inverse_masses;

/// The inverse mass with the free-rolling wheels of `free` (bit i for wheel i) added.
F inverse_mass_with(const Params& p, unsigned free) {
    F wheels = kZero;
    for (int i = 0; i < kWheels; ++i) {
        if (free & (1u << i)) {
            wheels += p.wheel_mass[axle_of(i)];
        }
    }
    return positive(wheels) ? kOne / (wheels + p.mass) : p.inv_mass;
}

/// Free-rolling wheels have to be spun up with the car.
F inverse_effective_mass(const Car& car) {
    unsigned free = 0;
    for (int i = 0; i < kWheels; ++i) {
        if (car.w[i].flags == 0) {
            free |= 1u << i;
        }
    }
    const Params& p = car.p;
    const std::array<std::uint32_t, 5> key{free, p.wheel_mass[0].bits, p.wheel_mass[1].bits,
                                           p.mass.bits, p.inv_mass.bits};
    return t_inverse_masses.get_at(car_slot(car), key, [&] { return inverse_mass_with(p, free); });
}

F retarding_force(const Car& car, const SlipTurns& turns) {
    F sum = kZero;
    for (int i = 0; i < kWheels; ++i) {
        const Wheel& w = car.w[i];
        sum =
            ((sum + car.t[i].steer_cos * w.fx_brake) - turns.sin_across[i]) - turns.cos_against[i];
    }
    return sum;
}

struct PlaneForce {
    F along, across;
};

/// A product with a negated factor is the product negated, so the products taken for the balance
/// along the car serve here too.
PlaneForce wheel_force(const Wheel& w, const TireForce& t, const SlipTurns& turns, int i,
                       bool late) {
    const F s = turns.sin[i];
    const F c = turns.cos[i];
    const F lengthwise = w.fx_drive + w.fx_brake;
    const F along = -turns.sin_across[i] + -turns.cos_against[i];
    const F across = -c * w.force_a + s * w.force_b;
    const F hold = low_speed_hold(w, t, late);
    return {(along - t.steer_sin * hold) + t.steer_cos * lengthwise,
            (across - t.steer_cos * hold) - t.steer_sin * lengthwise};
}

/// The total grips met lately, by the patterns of each wheel's grip and friction on its surface, in
/// each car's slot: they change only as a wheel moves to another surface and with a car's build,
/// so an entry cannot go stale. Each thread has its own.
using RecentGrips = RecentResults<std::array<std::uint32_t, 2 * kWheels>, F, kCarSlotBits>;

constinit thread_local RecentGrips t_grips;

F total_grip(const Car& car) {
    std::array<std::uint32_t, 2 * kWheels> key;
    for (int i = 0; i < kWheels; ++i) {
        const TireRecord& tyre = tyre_of(car, i);
        key[2 * i] = tyre.grip.bits;
        key[2 * i + 1] = tyre.mu[surface_slot(car.w[i].surface)].bits;
    }
    return t_grips.get_at(car_slot(car), key, [&] {
        F sum = kZero;
        for (int i = 0; i < kWheels; ++i) {
            sum += ee::bits(key[2 * i]) * ee::bits(key[2 * i + 1]);
        }
        return sum;
    });
}

bool stands_braked(const Car& car) {
    return ee::abs(car.speed) < kOneKmh(car.behaviour) &&
           std::ranges::all_of(car.w, [](const Wheel& w) { return is_zero(w.slip_fade); }) &&
           std::ranges::any_of(car.w, [](const Wheel& w) { return (w.flags & kWheelBraked) != 0; });
}

void pin_in_place(Car& car) {
    car.drive_sum = kZero;
    car.yaw_rate = kZero;
    car.vel.x = kZero;
    car.vel.y = kZero;
}

/// A tick's length and its inverse, by the patterns of the car's time scale and the program's
/// step: the scale changes only when the race speeds a car up or slows it down, so an entry holds
/// for many ticks; it cannot go stale. In each car's slot; each thread has its own.
struct StepLength {
    F dt, inv_dt;
};

using RecentStepLengths = RecentResults<std::array<std::uint32_t, 3>, StepLength, kCarSlotBits>;

constinit thread_local RecentStepLengths t_step_lengths;

}  // namespace

void step_length(Car& car) {
    const F scale = car.time_scale;
    const F seconds = step_seconds(car.behaviour);
    const F rate = F(tick_rate(car.behaviour));
    const std::array<std::uint32_t, 3> key{scale.bits, seconds.bits, rate.bits};
    const StepLength& length = t_step_lengths.get_at(car_slot(car), key, [=] {
        return StepLength{scale * seconds, rate / scale};
    });
    car.dt = length.dt;
    car.inv_dt = length.inv_dt;
}

void step_x51d(Car& car) {
    if (car.x51d != 0 && car.x51d != 255) {
        --car.x51d;
    }
}

void aero(Car& car, const Slipstream& slipstream) {
    if (is_zero(car.slip_target)) {
        car.slip_filter = non_negative(car.slip_filter - slipstream.fall_rate * car.dt);
    } else {
        car.slip_filter =
            at_most(car.slip_filter + (car.slip_target * slipstream.rise_rate) * car.dt, kOne);
    }
    const F free_air = kOne - car.slip_filter;
    const F speed_squared = car.speed * car.speed;
    const auto pressure = [&](F sheltered) {
        return (sheltered + (kOne - sheltered) * free_air) * speed_squared;
    };
    car.drag = negated_if(!negative(car.speed), car.p.drag_coef * pressure(slipstream.drag_factor));
    const F lift = pressure(slipstream.downforce_factor);
    car.downforce = {lift * car.p.downforce_coef[0], lift * car.p.downforce_coef[1]};
}

void prep(Car& car, const PrepInput& input) {
    car.race_hold = input.start_count > 0;
    if (car.hold != 0) {
        --car.hold;
    }
    step_x51d(car);
    step_length(car);
    aero(car, input.slipstream);
    car.torque_wot = full_throttle_torque(car, input.condition, car.omega);
    car.torque_friction = friction_torque(car, car.omega);
    peak_force(car, input.wear);
    slip_angles(car);
}

SlipTurns slip_turns(const Car& car) {
    SlipTurns turns;
    for (int i = 0; i < kWheels; ++i) {
        // A slip's direction is new nearly every tick: the angle caches would only be probed and
        // filled, so the same sine and cosine are taken without them.
        const Wheel& w = car.w[i];
        turns.sin[i] = ee::sin_uncached(w.slip_dir);
        turns.cos[i] = ee::cos_uncached(w.slip_dir);
        turns.sin_across[i] = turns.sin[i] * w.force_a;
        turns.cos_against[i] = turns.cos[i] * w.force_b;
    }
    return turns;
}

void forward_step(Car& car, const SlipTurns& turns) {
    F drive = kZero;
    for (int i = 0; i < kWheels; ++i) {
        drive += car.t[i].steer_cos * car.w[i].fx_drive;
    }
    car.drive_sum = (drive + car.drive_sum) + car.rolling;
    car.inv_mass_eff = inverse_effective_mass(car);
    car.a_x += ((car.drive_sum + car.x4d0) + car.drag) * car.inv_mass_eff;
    car.speed += car.a_x * car.dt;
    if (is_zero(car.speed)) {
        return;
    }

    const F retarding = retarding_force(car, turns);
    const F acceleration = retarding * car.inv_mass_eff;
    const F slowed = car.speed + acceleration * car.dt;
    if (positive(car.speed * slowed)) {
        car.drive_sum += retarding;
        car.a_x += acceleration;
        car.speed = slowed;
    } else {
        car.a_x += -car.speed * car.inv_dt;
        car.speed = kZero;
    }
}

bool airborne(const Car& car) {
    return is_zero(((car.w[0].load + car.w[1].load) + car.w[2].load) + car.w[3].load);
}

void lateral_yaw(Car& car, const SlipTurns& turns, bool is_airborne) {
    if (is_airborne) {
        car.lat_g = kZero;
        car.a_y = kZero;
        return;
    }
    const Params& p = car.p;
    const bool late = car.behaviour.late(Rule::soft_doubles);
    F side_force = kZero;
    F moment = kZero;
    for (int i = 0; i < kWheels; ++i) {
        const PlaneForce force = wheel_force(car.w[i], car.t[i], turns, i, late);
        const F ahead = axle_of(i) == 0 ? p.dist_front : -p.dist_rear;
        const F aside = negated_if(i % 2 == 0, p.half_track[axle_of(i)]);
        side_force += force.across;
        moment += aside * force.along - ahead * force.across;
    }
    car.yaw_accel = moment * p.inv_yaw_inertia;
    car.yaw_rate = clamp_symmetric(car.yaw_rate + car.yaw_accel * car.dt, kFullTurn(late));
    car.a_y = (side_force - car.x4d4) * p.inv_mass;
    car.lat_g = (car.a_y * F(4)) / total_grip(car);
}

F low_speed_hold(const Wheel& w, const TireForce& t, bool late) {
    constexpr Paired kFourKmh{0x3F8E38E4, 0x3F8E38E3};
    constexpr F kSidePhase = ee::bits(0x4034F4AB);  // a half turn at 4 km/h
    constexpr F kRimPhase = ee::bits(0x3F90C3BC);   // a quarter turn at 5 km/h
    if (is_zero(w.peak_force) || ee::abs(w.rim_speed) > kFiveKmh(late) ||
        ee::abs(w.hub_vx - w.rim_speed) > kTwoKmh(late)) {
        return kZero;
    }
    const F side_speed = speed_across_wheel(w, t);
    if (ee::abs(side_speed) > kFourKmh(late)) {
        return kZero;
    }
    return (ee::sin(side_speed * kSidePhase) * ee::cos(w.rim_speed * kRimPhase)) * w.peak_force;
}

void stop_hold(Car& car, bool is_airborne) {
    if (car.hold != 0) {
        pin_in_place(car);
        return;
    }
    if (is_airborne) {
        return;
    }
    if (car.race_hold || car.driver_kind == kDriverParked || stands_braked(car)) {
        pin_in_place(car);
        car.a_x = car.a_y = car.lat_g = kZero;
        car.speed = car.lat_speed = kZero;
        return;
    }
    const F along = car.a_x * car.dt;
    const F across = car.a_y * car.dt;
    car.vel.x += along * car.fwd.x + across * car.lat.x;
    car.vel.y += along * car.fwd.y + across * car.lat.y;
}

}  // namespace trov::sim::exact
