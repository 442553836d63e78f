#include "sim/car/chassis/kinematics.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/memo/recent_results.h"
#include "sim/car/angles.h"
#include "sim/car/arithmetic.h"
#include "sim/car/axes.h"
#include "sim/car/tick_records.h"
#include "sim/car/tyre/hub_speeds.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

using HubComponents = std::array<F, kWheels>;

/// One component of the four hubs' offsets, from the same component of the car's forward and
/// lateral axes.
HubComponents hub_components(const Params& p, F forward, F lateral) {
    const F front = forward * p.dist_front;
    const F rear = forward * p.dist_rear;
    const F front_side = lateral * p.half_track[0];
    const F rear_side = lateral * p.half_track[1];
    HubComponents hubs;
    hubs[0] = front - front_side;
    hubs[1] = front_side + front;
    hubs[2] = -rear_side - rear;
    hubs[3] = rear_side - rear;
    return hubs;
}

/// The hubs' components met lately, by the patterns of the axes' components and of the car's
/// dimensions. The chassis sets them again at the start of a tick from axes that the collision
/// mostly leaves as the last tick's end set them, so that call finds them here; an entry cannot go
/// stale. Each car of a field keeps each component in a slot of its own, by its index, which the
/// next tick's call asks again: picked by a hash, the slots of a full field's 64 components would
/// take each other's about one time in five. Each thread has its own.
using HubKey = std::array<std::uint32_t, 6>;
constexpr int kHubSlotBits = 6;
static_assert(2 * kMaxCars <= 1 << kHubSlotBits);
using RecentHubComponents = RecentResults<HubKey, HubComponents, kHubSlotBits>;

constinit thread_local RecentHubComponents t_hub_components;

HubKey hub_key(const Params& p, F forward, F lateral) {
    return {forward.bits,     lateral.bits,         p.dist_front.bits,
            p.dist_rear.bits, p.half_track[0].bits, p.half_track[1].bits};
}

/// The car's own slot for the component along `axis`, x or y.
std::size_t hub_slot(const Car& car, F Vec3::*axis) {
    return 2 * (car.index % kMaxCars) + (axis == &Vec3::x ? 0 : 1);
}

void set_hub_component(Car& car, F Vec3::*axis, const HubComponents& hubs) {
    for (int i = 0; i < kWheels; ++i) {
        car.w[i].hub.*axis = hubs[i];
    }
}

void hub_component(Car& car, F Vec3::*axis) {
    set_hub_component(car, axis, hub_components(car.p, car.fwd.*axis, car.lat.*axis));
}

/// The same, and cached for a later call with the same operands.
void hub_component_cached(Car& car, F Vec3::*axis) {
    const F forward = car.fwd.*axis;
    const F lateral = car.lat.*axis;
    const HubComponents hubs = hub_components(car.p, forward, lateral);
    const HubKey key = hub_key(car.p, forward, lateral);
    t_hub_components.put_at(hub_slot(car, axis), key, hubs);
    set_hub_component(car, axis, hubs);
}

/// The same from the cached components, where the axes and dimensions still stand as they did.
void hub_component_again(Car& car, F Vec3::*axis) {
    const F forward = car.fwd.*axis;
    const F lateral = car.lat.*axis;
    const HubKey key = hub_key(car.p, forward, lateral);
    set_hub_component(car, axis, t_hub_components.get_at(hub_slot(car, axis), key, [&] {
        return hub_components(car.p, forward, lateral);
    }));
}

/// Takes one turn off an angle of a turn or more, and off its previous value too.
bool wrap_once(F& angle, F& previous, F turn) {
    if (ee::abs(angle) < turn) {
        return false;
    }
    const F step = negated_if(positive(angle), turn);
    angle += step;
    previous += step;
    return true;
}

void turn_wheel(Car& car, int wheel, F turn) {
    Wheel& w = car.w[wheel];
    const F step = (w.rim_speed * car.p.inv_tire_radius[axle_of(wheel)]) * car.dt;
    const F spun = w.spin + (car.race_hold ? kZero : step);
    w.spin = unwind_runaway(spun, turn);
    if (w.spin != spun) {
        car.prev.spin[wheel] = w.spin;
    }
    while (wrap_once(w.spin, car.prev.spin[wheel], turn)) {
    }
}

void renew_drawing(Car& car) {
    car.draw_pos_prev = car.draw_pos;
    car.draw_ground_prev = car.draw_ground;
    car.prev.steer_view = car.steer_view;

    const F back = car.p.x54;
    car.draw_pos.x = car.pos.x - back * car.fwd.x;
    car.draw_pos.h = car.pos.z - car.fwd.z * back;
    car.draw_pos.z = -(car.pos.y - car.fwd.y * back);
    car.draw_ground.x = car.ground_pos.x - back * car.ground_fwd.x;
    car.draw_ground.h = car.ground_pos.z - car.ground_fwd.z * back;
    car.draw_ground.z = -(car.ground_pos.y - back * car.ground_fwd.y);
    car.steer_view = clamp_unit(kHalf - (car.steer_cmd / car.p.max_lock) * kHalf);
}

}  // namespace

F wheel_steer_angle(const Params& p, int wheel, F steer) {
    F angle = kZero;
    if (axle_of(wheel) == 0) {
        angle = steer * p.steer_ratio[negative(steer) ? 1 - wheel : wheel];
    }
    return angle + negated_if(wheel % 2 == 0, p.toe[axle_of(wheel)]);
}

void wheel_steer(Car& car) {
    for (int i = 0; i < kWheels; ++i) {
        car.w[i].steer = wheel_steer_angle(car.p, i, car.steer_cmd);
        car.t[i].steer_cos = ee::cos(car.w[i].steer);
        car.t[i].steer_sin = ee::sin(car.w[i].steer);
    }
}

void hub_offsets_xy(Car& car) {
    hub_component_again(car, &Vec3::x);
    hub_component_again(car, &Vec3::y);
}

void hub_offsets_z(Car& car) {
    hub_component(car, &Vec3::z);
}

void hub_offsets(Car& car) {
    hub_offsets_z(car);
    hub_component_cached(car, &Vec3::x);
    hub_component_cached(car, &Vec3::y);
}

void hub_velocities(Car& car) {
    car.speed = summed_dot(car.ground_fwd, car.vel);
    car.lat_speed = summed_dot(car.ground_lat, car.vel);
    for (int axle = 0; axle < kAxles; ++axle) {
        const F along = -car.p.half_track[axle] * car.yaw_rate;
        const F across = (axle == 0 ? -car.p.dist_front : car.p.dist_rear) * car.yaw_rate;
        Wheel& first = car.w[2 * axle];
        Wheel& second = car.w[2 * axle + 1];
        first.hub_vx = car.speed + along;
        second.hub_vx = car.speed - along;
        first.hub_vy = second.hub_vy = car.lat_speed + across;
    }
}

/// The hubs' speeds are still those the slip angles took the lengths of earlier in the tick.
void speed_ramp(Car& car) {
    constexpr Paired kFiftieth{0x3CA3D709, 0x3CA3D70B};
    const HubSpeeds speeds = hub_speeds_again(car);
    for (int i = 0; i < kWheels; ++i) {
        car.w[i].speed_ramp = at_most(speeds[i] * kFiftieth(car.behaviour), kOne);
    }
}

void wheel_spin(Car& car) {
    const F turn = kFullTurn(car.behaviour);
    wrap_once(car.heading, car.prev.heading, turn);
    for (int i = 0; i < kWheels; ++i) {
        turn_wheel(car, i, turn);
    }
    renew_drawing(car);
}

}  // namespace trov::sim::exact
