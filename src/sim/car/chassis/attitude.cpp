#include "sim/car/chassis/attitude.h"
#include "sim/car/car_slot.h"

#include <array>
#include <cstdint>

#include "core/ee/add_quotient.h"
#include "core/memo/recent_results.h"
#include "sim/car/angles.h"
#include "sim/car/arithmetic.h"
#include "sim/car/axes.h"
#include "sim/car/chassis/kinematics.h"
#include "sim/car/chassis/suspension.h"
#include "sim/car/units.h"
#include "sim/program/maths/rule_maths.h"

namespace trov::sim::exact {
namespace {

constexpr int kPhaseDown = 0;
constexpr int kPhaseRising = 1;
constexpr int kPhaseUp = 2;

/// Integrates pitch or roll. The body stops dead at 45 degrees.
void swing(const Car& car, F acceleration, F& angle, F& rate) {
    constexpr Paired kAngleLimit{0x3F490FDB, 0x3F490FD9};
    rate = clamp_symmetric(rate + acceleration * car.dt, kQuarterTurn(car.behaviour));
    angle += rate * car.dt;
    const F limit = kAngleLimit(car.behaviour);
    if (ee::abs(angle) > limit) {
        angle = clamp_symmetric(angle, limit);
        rate = kZero;
    }
}

F axle_lift(const Car& car, int axle) {
    const int a = 2 * axle;
    return ((car.body_force[a] + car.body_force[a + 1]) + car.w[a].damper_f) +
           car.w[a + 1].damper_f;
}

F axle_twist(const Car& car, int axle) {
    const int a = 2 * axle;
    return ((car.body_force[a] - car.body_force[a + 1]) + car.w[a].damper_f) -
           car.w[a + 1].damper_f;
}

void heave(Car& car, F heave_term) {
    F force = ((car.body_force[0] + car.body_force[1]) + car.body_force[2]) + car.body_force[3];
    for (const Wheel& w : car.w) {
        force += w.damper_f;
    }
    const F gravity = kGravity(car.behaviour);
    const F acceleration = (force + heave_term) * car.p.inv_sprung_mass;
    car.heave_acc = acceleration - car.up.z * gravity;
    const F gained = acceleration * car.dt;
    car.vel.x += car.up.x * gained;
    car.vel.y += car.up.y * gained;
    car.vel.z = (car.vel.z + car.up.z * gained) - car.dt * gravity;
}

/// A front and a rear value blended at the centre of gravity.
F at_centre(const Car& car, F front, F rear) {
    return front + (rear - front) * car.p.rear_weight;
}

/// Tilts `angle` so that two overlaps a `base` apart become equal; returns the lift still needed.
F level_out(const Car& car, F first, F second, F base, F& angle) {
    if (first != second) {
        angle += atan2(car.behaviour, first - second, base);
    }
    return lesser(second, first) * kHalf;
}

void lift_off_bump_stops(Car& car) {
    PerWheel<F> overlap;
    for (int i = 0; i < kWheels; ++i) {
        overlap[i] = non_negative(car.p.susp[axle_of(i)].bump_limit - car.susp_x[i]);
    }
    const F left = at_centre(car, overlap[0], overlap[2]);
    const F right = at_centre(car, overlap[1], overlap[3]);
    const F front = (overlap[0] + overlap[1]) * kHalf;
    const F rear = (overlap[2] + overlap[3]) * kHalf;
    F lift = kZero;
    if (!is_zero(left) || !is_zero(right)) {
        lift = level_out(car, left, right, car.p.track, car.roll);
    }
    if (!is_zero(front) || !is_zero(rear)) {
        lift += level_out(car, front, rear, car.p.wheelbase, car.pitch);
    }
    car.pos.z += lift;
}

void turn_on_jacks(Car& car, F pit_heading) {
    constexpr Paired kTurnRate{0x3F060A92, 0x3F060A90};  // 30 degrees a second
    const F error = angle_diff(pit_heading, car.heading, car.behaviour.follows(Rule::angle_wrap));
    if (is_zero(error)) {
        return;
    }
    const F step = car.dt * kTurnRate(car.behaviour);
    if (step < error) {
        car.heading += step;
    } else if (error < -step) {
        car.heading -= step;
    } else {
        car.heading = pit_heading;
    }
}

}  // namespace

void pitch_terms(const Car& car, F& pitch_term, F& heave_term) {
    pitch_term = kZero;
    heave_term = kZero;
    for (int i = 0; i < kWheels; ++i) {
        const int axle = axle_of(i);
        const F moment =
            (car.t[i].steer_cos * (car.w[i].fx_drive + car.w[i].fx_brake)) * car.p.width[axle];
        pitch_term += moment * car.p.pitch_tire[axle];
        // The rear's share is the quotient negated, which is the negated moment's.
        heave_term = axle == 0 ? ee::add_quotient(heave_term, moment, car.p.dist_front)
                               : ee::add_quotient(heave_term, -moment, car.p.dist_rear);
    }
}

void attitude(Car& car, F pit_heading) {
    if (spawn_hold(car, pit_heading)) {
        return;
    }
    F pitch_term;
    F heave_term;
    pitch_terms(car, pitch_term, heave_term);

    const Params& p = car.p;
    const F pitching = axle_lift(car, 0) * p.pitch_lever[0] - axle_lift(car, 1) * p.pitch_lever[1];
    const F rolling = axle_twist(car, 0) * p.roll_lever[0] + axle_twist(car, 1) * p.roll_lever[1];
    swing(car, pitching + pitch_term, car.pitch, car.pitch_rate);
    swing(car, rolling, car.roll, car.roll_rate);
    body_axes(car);
    heave(car, heave_term);
}

void bump_nudge(Car& car) {
    if (car.bump_mask == 0) {
        return;
    }
    hub_offsets_z(car);
    suspension_coords(car, car.terrain);
    car.bump_mask = static_cast<std::uint8_t>(bump_mask(car, car.bump_mask * 16u));
    if (car.bump_mask & 0xF) {
        lift_off_bump_stops(car);
    }
    body_axes(car);

    // The body may still fall as fast as the road falls away under it.
    const F slope_speed = summed_dot(car.ground_fwd, car.vel) * car.ground_fwd.z +
                          summed_dot(car.ground_lat, car.vel) * car.ground_lat.z;
    car.vel.z = ee::max(car.vel.z, at_most(slope_speed, kZero));
}

namespace {

/// The ground under a car's wheels, as its frame reads it.
struct GroundSpan {
    F rise;         ///< How far the front wheels' ground lies above the rear's.
    F left, right;  ///< Each side's ground at the centre of gravity.
    F height;       ///< Their mean.
};

GroundSpan ground_span(const Car& car) {
    const PerWheel<Wheel>& w = car.w;
    GroundSpan span;
    span.rise = ((w[0].ground + w[1].ground) - (w[2].ground + w[3].ground)) * kHalf;
    span.left = at_centre(car, w[0].ground, w[2].ground);
    span.right = at_centre(car, w[1].ground, w[3].ground);
    span.height = (span.left + span.right) * kHalf;
    return span;
}

/// The spans met lately, by the patterns of the four grounds and of the car's weight split, in each
/// car's slot. Where the road is level or evenly sloped, its ground under the wheels stands as it
/// was from one tick to the next; an entry cannot go stale. Each thread has its own.
using RecentGroundSpans =
    RecentResults<std::array<std::uint32_t, kWheels + 1>, GroundSpan, kCarSlotBits>;

constinit thread_local RecentGroundSpans t_ground_spans;

}  // namespace

void ground_frame(Car& car) {
    const PerWheel<Wheel>& w = car.w;
    const std::array<std::uint32_t, kWheels + 1> key{w[0].ground.bits, w[1].ground.bits,
                                                     w[2].ground.bits, w[3].ground.bits,
                                                     car.p.rear_weight.bits};
    const GroundSpan& span =
        t_ground_spans.get_at(car_slot(car), key, [&] { return ground_span(car); });
    const F rise = span.rise;
    const F left = span.left;
    const F right = span.right;
    car.ground_pos = {car.pos.x, car.pos.y, span.height};
    car.ground_pitch = atan2(car.behaviour, rise, car.p.wheelbase);
    car.ground_roll = atan2(car.behaviour, left - right, car.p.track);
    euler_axes(car.ground_pitch, car.ground_roll, car.heading, car.ground_fwd, car.ground_lat,
               car.ground_up);
}

F spawn_offset(int hold, int& phase, bool fifty) {
    constexpr F kLift = ee::bits(0x3E999999);  // 0.3 m
    const int half_second = fifty ? 25 : 30;
    const int whole_stop = 10 * half_second;
    if (hold >= whole_stop - half_second) {
        phase = kPhaseRising;
        return (F(whole_stop - hold) * kLift) / F(half_second);
    }
    phase = hold >= half_second ? kPhaseUp : kPhaseDown;
    return phase == kPhaseUp ? kLift : kZero;
}

bool spawn_settle(Car& car, F lift) {
    const F height = car.ground_pos.z + lift;
    if (height < car.pos.z) {
        return false;
    }
    car.pos.z = height;
    car.vel.z = kZero;
    car.pitch = car.roll = kZero;
    car.pitch_rate = car.roll_rate = kZero;
    return true;
}

bool spawn_hold(Car& car, F pit_heading) {
    if (car.hold == 0) {
        return false;
    }
    int phase = kPhaseDown;
    if (!spawn_settle(car, spawn_offset(car.hold, phase, fifty_steps(car.behaviour)))) {
        return false;
    }
    if (phase == kPhaseUp) {
        turn_on_jacks(car, pit_heading);
    }
    body_axes(car);
    return true;
}

}  // namespace trov::sim::exact
