#include "sim/car/chassis/kinematics.h"

#include "sim/car/angles.h"
#include "sim/car/arithmetic.h"
#include "sim/car/axes.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

void hub_component(Car& car, F Vec3::*axis) {
    const F front = car.fwd.*axis * car.p.dist_front;
    const F rear = car.fwd.*axis * car.p.dist_rear;
    const F front_side = car.lat.*axis * car.p.half_track[0];
    const F rear_side = car.lat.*axis * car.p.half_track[1];
    car.w[0].hub.*axis = front - front_side;
    car.w[1].hub.*axis = front_side + front;
    car.w[2].hub.*axis = -rear_side - rear;
    car.w[3].hub.*axis = rear_side - rear;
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
    hub_component(car, &Vec3::x);
    hub_component(car, &Vec3::y);
}

void hub_offsets_z(Car& car) {
    hub_component(car, &Vec3::z);
}

void hub_offsets(Car& car) {
    hub_offsets_z(car);
    hub_offsets_xy(car);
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

void speed_ramp(Car& car) {
    constexpr Paired kFiftieth{0x3CA3D709, 0x3CA3D70B};
    for (Wheel& w : car.w) {
        w.speed_ramp = at_most(planar_length(w.hub_vx, w.hub_vy) * kFiftieth(car.behaviour), kOne);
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
