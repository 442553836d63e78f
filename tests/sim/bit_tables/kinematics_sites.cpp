// The wheels' geometry and motion as the chassis derives them from the body's: the steer of each
// wheel, where the hubs lie, how fast they move along and across the car, the speed ramp, the
// wheels' spin and the pose the drawing reads. A race meets each with one build a car and the few
// attitudes its courses give; here every row draws a build, an attitude and speeds of its own, and
// now and then a hub past the speed ramp's top, a heading or a wheel's spin about to wrap, a car
// held at the start, or either side of the steering lock.

#include <array>
#include <string>

#include "sim/car/axes.h"
#include "sim/car/chassis/kinematics.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::exact::Car;
using sim::exact::kAxles;
using sim::exact::kWheels;

namespace {

/// The operands of a row: the car's, then each axle's, then each wheel's.
enum Operand : std::size_t {
    program,
    time_scale,
    steer_cmd,
    max_lock,
    steer_inner,
    steer_outer,
    pitch,
    roll,
    heading,
    ground_pitch,
    ground_roll,
    dist_front,
    dist_rear,
    vel_x,
    vel_y,
    vel_z,
    yaw_rate,
    pos_x,
    pos_y,
    pos_z,
    ground_z,
    drawing_back,
    race_hold,
    first_axle,
    kPerAxle = 3,  // half track, toe, inverse tyre radius
    first_wheel = first_axle + kPerAxle * kAxles,
    kPerWheel = 2,  // rim speed, spin
    kOperands = first_wheel + kPerWheel * kWheels,
};

std::size_t axle_operand(int axle, int which) {
    return first_axle + kPerAxle * static_cast<std::size_t>(axle) + static_cast<std::size_t>(which);
}

std::size_t wheel_operand(int wheel, int which) {
    return first_wheel + kPerWheel * static_cast<std::size_t>(wheel) +
           static_cast<std::size_t>(which);
}

/// A full turn in the row's program, as the chassis wraps the heading and the spin by it.
F full_turn(std::uint32_t program_index) {
    return sim::exact::kFullTurn(sim::Behaviour::of(kCarPrograms[program_index]));
}

/// An angle a few units either side of a whole turn, of either sign, or anywhere within one.
F near_or_within_turn(Operands& draw, F turn) {
    if (draw.choice(4) != 0) {
        return draw.either_sign(0.001, 6.2);
    }
    const F near = ee::bits(turn.bits - 3 + draw.choice(7));
    return draw.choice(2) == 0 ? near : -near;
}

/// A row of any car, or of one near the course's origin.
Patterns rows(Operands& draw, bool near_origin) {
    Patterns row(kOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[time_scale] = draw.time_scale().bits;
    const F lock = draw.between(0.3, 0.7);
    row[max_lock] = lock.bits;
    row[steer_cmd] = (draw.choice(8) == 0 ? ee::kZero : draw.either_sign(0.001, 0.7)).bits;
    row[steer_inner] = draw.between(0.8, 1.2).bits;
    row[steer_outer] = draw.between(0.7, 1.1).bits;
    row[pitch] = draw.either_sign(0.0001, 0.3).bits;
    row[roll] = draw.either_sign(0.0001, 0.3).bits;
    const F turn = full_turn(row[program]);
    row[heading] = near_or_within_turn(draw, turn).bits;
    row[ground_pitch] = draw.either_sign(0.0001, 0.3).bits;
    row[ground_roll] = draw.either_sign(0.0001, 0.3).bits;
    row[dist_front] = draw.between(0.9, 1.6).bits;
    row[dist_rear] = draw.between(0.9, 1.6).bits;
    // One car in four drives past 50 m/s, where the speed ramp is held at one.
    const double top = draw.choice(4) == 0 ? 90 : 50;
    row[vel_x] = draw.either_sign(0.01, top).bits;
    row[vel_y] = draw.either_sign(0.01, top).bits;
    row[vel_z] = draw.either_sign(0.001, 3).bits;
    row[yaw_rate] = (draw.choice(8) == 0 ? ee::kZero : draw.either_sign(0.001, 2)).bits;
    // One car in three stands near the course's origin, where the drawing's offset shows whole.
    const double reach = draw.choice(3) == 0 || near_origin ? 2 : 3000;
    row[pos_x] = draw.either_sign(0.001, reach).bits;
    row[pos_y] = draw.either_sign(0.001, reach).bits;
    row[pos_z] = draw.either_sign(0.001, reach / 15).bits;
    row[ground_z] = (ee::bits(row[pos_z]) - draw.between(0.1, 0.6)).bits;
    row[drawing_back] = draw.either_sign(0.01, 0.4).bits;
    row[race_hold] = draw.choice(8) == 0 ? 1 : 0;
    for (int axle = 0; axle < kAxles; ++axle) {
        row[axle_operand(axle, 0)] = draw.between(0.6, 0.9).bits;
        row[axle_operand(axle, 1)] = draw.either_sign(0.0001, 0.01).bits;
        row[axle_operand(axle, 2)] = draw.between(2.5, 3.6).bits;
    }
    for (int i = 0; i < kWheels; ++i) {
        row[wheel_operand(i, 0)] = draw.either_sign(0.01, top).bits;
        row[wheel_operand(i, 1)] = near_or_within_turn(draw, turn).bits;
    }
    return row;
}

Patterns operands(Operands& draw) {
    return rows(draw, false);
}

Patterns near_operands(Operands& draw) {
    return rows(draw, true);
}

Car car_of(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    car.dt = at(time_scale) * sim::exact::step_seconds(car.behaviour);
    car.steer_cmd = at(steer_cmd);
    sim::exact::Params& p = car.p;
    p.max_lock = at(max_lock);
    p.steer_ratio = {at(steer_inner), at(steer_outer)};
    p.dist_front = at(dist_front);
    p.dist_rear = at(dist_rear);
    p.x54 = at(drawing_back);
    for (int axle = 0; axle < kAxles; ++axle) {
        p.half_track[axle] = at(axle_operand(axle, 0));
        p.toe[axle] = at(axle_operand(axle, 1));
        p.inv_tire_radius[axle] = at(axle_operand(axle, 2));
    }
    car.pitch = at(pitch);
    car.roll = at(roll);
    car.heading = at(heading);
    car.prev.heading = car.heading;
    car.vel = {at(vel_x), at(vel_y), at(vel_z)};
    car.yaw_rate = at(yaw_rate);
    car.pos = {at(pos_x), at(pos_y), at(pos_z)};
    car.ground_pos = {car.pos.x, car.pos.y, at(ground_z)};
    car.race_hold = static_cast<std::uint8_t>(row[race_hold]);
    for (int i = 0; i < kWheels; ++i) {
        car.w[i].rim_speed = at(wheel_operand(i, 0));
        car.w[i].spin = at(wheel_operand(i, 1));
        car.prev.spin[i] = car.w[i].spin;
    }
    sim::exact::body_axes(car);
    sim::exact::euler_axes(at(ground_pitch), at(ground_roll), car.heading, car.ground_fwd,
                           car.ground_lat, car.ground_up);
    return car;
}

/// The steps in a tick's order: the steer, the hubs' places and speeds, the speed ramp from those
/// speeds, then the spin and the drawn pose.
Patterns run(std::span<const std::uint32_t> row) {
    Car car = car_of(row);
    sim::exact::wheel_steer(car);
    sim::exact::hub_offsets(car);
    sim::exact::hub_velocities(car);
    sim::exact::speed_ramp(car);
    sim::exact::wheel_spin(car);
    Patterns out;
    for (const sim::exact::Wheel& w : car.w) {
        for (const F value :
             {w.steer, w.hub.x, w.hub.y, w.hub.z, w.hub_vx, w.hub_vy, w.speed_ramp, w.spin}) {
            out.push_back(value.bits);
        }
    }
    for (const sim::exact::TireForce& t : car.t) {
        out.push_back(t.steer_cos.bits);
        out.push_back(t.steer_sin.bits);
    }
    for (const F value : {car.speed, car.lat_speed, car.heading, car.prev.heading, car.draw_pos.x,
                          car.draw_pos.h, car.draw_pos.z, car.draw_ground.x, car.draw_ground.h,
                          car.draw_ground.z, car.steer_view}) {
        out.push_back(value.bits);
    }
    return out;
}

std::string describe(std::size_t output) {
    constexpr std::size_t kPerWheelOutputs = 8;
    constexpr std::array<std::string_view, kPerWheelOutputs> kWheelOutputs{
        "steer", "hub.x", "hub.y", "hub.z", "hub_vx", "hub_vy", "speed_ramp", "spin"};
    constexpr std::array<std::string_view, 11> kCarOutputs{
        "speed",      "lat_speed",     "heading",       "prev.heading",  "draw_pos.x", "draw_pos.h",
        "draw_pos.z", "draw_ground.x", "draw_ground.h", "draw_ground.z", "steer_view"};
    constexpr std::size_t kWheelPart = kPerWheelOutputs * kWheels;
    constexpr std::size_t kSteerPart = kWheelPart + 2 * kWheels;
    if (output < kWheelPart) {
        return "w[" + std::to_string(output / kPerWheelOutputs) + "]." +
               std::string(kWheelOutputs[output % kPerWheelOutputs]);
    }
    if (output < kSteerPart) {
        const std::size_t steer = output - kWheelPart;
        return "t[" + std::to_string(steer / 2) + "]." +
               (steer % 2 == 0 ? "steer_cos" : "steer_sin");
    }
    const std::size_t rest = output - kSteerPart;
    return rest < kCarOutputs.size() ? std::string(kCarOutputs[rest])
                                     : "output " + std::to_string(output);
}

}  // namespace

const BitSite kDrawnPose{"drawn_pose", describe, near_operands, run, 16384};
const BitSite kHubMotion{"hub_motion", describe, operands, run, 16384};

}  // namespace trov::test
