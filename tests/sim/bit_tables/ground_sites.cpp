// The body against the ground under it: the road's frame blended from the four wheels' grounds,
// and a body pressed onto its bump stops, tilted level and lifted off them, and kept from falling
// faster than the road falls away. A race meets the frame with each car's own weight split and
// the stops on few kerbs; here every row draws a build, the grounds and a pose of its own, and
// about half the wheels of a pressed body sit on their stops. The road's bumps under a wheel, and
// the plane of a tyre's effect a twentieth above the road, each from drawn points and planes.

#include <array>
#include <string>

#include "core/ee/maths.h"
#include "sim/car/axes.h"
#include "sim/car/chassis/attitude.h"
#include "sim/car/chassis/ground_contact.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::exact::Car;
using sim::exact::kAxles;
using sim::exact::kWheels;

namespace {

/// The operands of a row of the road's frame, in this order.
enum FrameOperand : std::size_t {
    frame_program,
    rear_weight,
    wheelbase,
    track,
    heading,
    first_ground,
    kFrameOperands = first_ground + kWheels,
};

Patterns frame_operands(Operands& draw) {
    Patterns row(kFrameOperands);
    row[frame_program] = draw.choice(kCarPrograms.size());
    row[rear_weight] = draw.between(0.35, 0.65).bits;
    row[wheelbase] = draw.between(2.2, 3.0).bits;
    row[track] = draw.between(1.2, 1.8).bits;
    row[heading] = draw.either_sign(0.001, 3.1).bits;
    // Grounds about one height, now and then the same under every wheel.
    const F level = draw.either_sign(0.01, 120);
    const bool flat = draw.choice(8) == 0;
    for (int i = 0; i < kWheels; ++i) {
        row[first_ground + i] = (flat ? level : level + draw.either_sign(0.001, 0.3)).bits;
    }
    return row;
}

Patterns frame_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kCarPrograms[row[frame_program]]);
    car.p.rear_weight = at(rear_weight);
    car.p.wheelbase = at(wheelbase);
    car.p.track = at(track);
    car.heading = at(heading);
    for (int i = 0; i < kWheels; ++i) {
        car.w[i].ground = at(first_ground + i);
    }
    sim::exact::ground_frame(car);
    Patterns out{car.ground_pos.z.bits, car.ground_pitch.bits, car.ground_roll.bits};
    for (const sim::exact::Vec3& axis : {car.ground_fwd, car.ground_lat, car.ground_up}) {
        out.push_back(axis.x.bits);
        out.push_back(axis.y.bits);
        out.push_back(axis.z.bits);
    }
    return out;
}

std::string describe_frame(std::size_t output) {
    constexpr std::array<std::string_view, 12> kOutputs{
        "ground_pos.z", "ground_pitch", "ground_roll",  "ground_fwd.x",
        "ground_fwd.y", "ground_fwd.z", "ground_lat.x", "ground_lat.y",
        "ground_lat.z", "ground_up.x",  "ground_up.y",  "ground_up.z"};
    return describe_output(kOutputs, output);
}

/// The operands of a row of a body on its bump stops: the car's, then each axle's, then each
/// wheel's.
enum StopOperand : std::size_t {
    stop_program,
    pitch,
    roll,
    body_heading,
    height,
    terrain,
    stop_rear_weight,
    stop_wheelbase,
    stop_track,
    ground_pitch,
    ground_roll,
    vel_x,
    vel_y,
    vel_z,
    first_axle,
    kPerAxle = 3,  // the mounting's offset, the bump limit, the tyre's radius
    first_wheel = first_axle + kPerAxle * kAxles,
    kPerWheel = 2,  // the ground, the bump over it
    kStopOperands = first_wheel + kPerWheel * kWheels,
};

std::size_t axle_operand(int axle, int which) {
    return first_axle + kPerAxle * static_cast<std::size_t>(axle) + static_cast<std::size_t>(which);
}

std::size_t wheel_operand(int wheel, int which) {
    return first_wheel + kPerWheel * static_cast<std::size_t>(wheel) +
           static_cast<std::size_t>(which);
}

Patterns stop_operands(Operands& draw) {
    Patterns row(kStopOperands);
    row[stop_program] = draw.choice(kCarPrograms.size());
    row[pitch] = draw.either_sign(0.0001, 0.08).bits;
    row[roll] = draw.either_sign(0.0001, 0.08).bits;
    row[body_heading] = draw.either_sign(0.001, 3.1).bits;
    const F body = draw.either_sign(0.01, 100);
    row[height] = body.bits;
    row[terrain] = draw.between(0.9, 1.1).bits;
    row[stop_rear_weight] = draw.between(0.35, 0.65).bits;
    row[stop_wheelbase] = draw.between(2.2, 3.0).bits;
    row[stop_track] = draw.between(1.2, 1.8).bits;
    row[ground_pitch] = draw.either_sign(0.0001, 0.2).bits;
    row[ground_roll] = draw.either_sign(0.0001, 0.2).bits;
    row[vel_x] = draw.either_sign(0.1, 60).bits;
    row[vel_y] = draw.either_sign(0.1, 60).bits;
    // Falling, often faster than the road falls away.
    row[vel_z] = draw.either_sign(0.01, 20).bits;
    for (int axle = 0; axle < kAxles; ++axle) {
        row[axle_operand(axle, 0)] = draw.between(0.25, 0.35).bits;
        row[axle_operand(axle, 1)] = draw.between(-0.15, -0.08).bits;
        row[axle_operand(axle, 2)] = draw.between(0.25, 0.35).bits;
    }
    // The hubs' travel drawn about the stops, so that about half the wheels sit on them.
    for (int i = 0; i < kWheels; ++i) {
        const F travel = draw.between(-0.25, 0.05);
        row[wheel_operand(i, 0)] = (body - travel).bits;
        row[wheel_operand(i, 1)] =
            (draw.choice(2) == 0 ? ee::kZero : draw.either_sign(0.001, 0.02)).bits;
    }
    return row;
}

Car stop_car(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kCarPrograms[row[stop_program]]);
    car.bump_mask = 0x10;
    car.pitch = at(pitch);
    car.roll = at(roll);
    car.heading = at(body_heading);
    car.pos.z = at(height);
    car.terrain = at(terrain);
    sim::exact::Params& p = car.p;
    p.rear_weight = at(stop_rear_weight);
    p.wheelbase = at(stop_wheelbase);
    p.track = at(stop_track);
    p.dist_front = p.wheelbase * p.rear_weight;
    p.dist_rear = p.wheelbase - p.dist_front;
    for (int axle = 0; axle < kAxles; ++axle) {
        p.susp[axle].offset = at(axle_operand(axle, 0));
        p.susp[axle].bump_limit = at(axle_operand(axle, 1));
        p.tire_radius[axle] = at(axle_operand(axle, 2));
    }
    for (int i = 0; i < kWheels; ++i) {
        car.w[i].ground0 = at(wheel_operand(i, 0));
        car.w[i].bump = at(wheel_operand(i, 1));
    }
    sim::exact::body_axes(car);
    sim::exact::euler_axes(at(ground_pitch), at(ground_roll), car.heading, car.ground_fwd,
                           car.ground_lat, car.ground_up);
    car.vel = {at(vel_x), at(vel_y), at(vel_z)};
    return car;
}

Patterns stop_run(std::span<const std::uint32_t> row) {
    Car car = stop_car(row);
    sim::exact::bump_nudge(car);
    return {car.pos.z.bits, car.pitch.bits, car.roll.bits,
            car.vel.z.bits, car.up.z.bits,  car.bump_mask};
}

std::string describe_stop(std::size_t output) {
    constexpr std::array<std::string_view, 6> kOutputs{"pos.z", "pitch", "roll",
                                                       "vel.z", "up.z",  "bump_mask"};
    return describe_output(kOutputs, output);
}

/// The operands of a row of the road's bumps, in this order.
enum WaveOperand : std::size_t {
    wave_kind,
    wave_x,
    wave_z,
    wave_frequency,
    kWaveOperands,
};

Patterns wave_operands(Operands& draw) {
    Patterns row(kWaveOperands);
    row[wave_kind] = draw.choice(2);
    row[wave_x] = draw.either_sign(0.01, 3000).bits;
    row[wave_z] = draw.either_sign(0.01, 3000).bits;
    row[wave_frequency] = draw.between(0.05, 4).bits;
    return row;
}

Patterns wave_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    return {sim::exact::bump_wave(static_cast<int>(row[wave_kind]), at(wave_x), at(wave_z),
                                  at(wave_frequency))
                .bits};
}

std::string describe_wave(std::size_t) {
    return "the wave";
}

/// The operands of a row of a tyre's effect, in this order.
enum EffectOperand : std::size_t {
    effect_program,
    effect_x,
    effect_y,
    effect_heading,
    hub_x,
    hub_y,
    steer,
    normal_y,
    plane_d,
    kEffectOperands,
};

Patterns effect_operands(Operands& draw) {
    Patterns row(kEffectOperands);
    row[effect_program] = draw.choice(kCarPrograms.size());
    row[effect_x] = draw.either_sign(0.01, 3000).bits;
    row[effect_y] = draw.either_sign(0.01, 3000).bits;
    row[effect_heading] = draw.either_sign(0.001, 3.1).bits;
    row[hub_x] = draw.either_sign(0.1, 1.6).bits;
    row[hub_y] = draw.either_sign(0.1, 1.6).bits;
    row[steer] = draw.either_sign(0.001, 0.5).bits;
    row[normal_y] = draw.between(0.8, 1).bits;
    // A plane through the origin or near it now and then, where the lift of a twentieth shows
    // whole.
    const std::uint32_t plane = draw.choice(4);
    row[plane_d] = (plane == 0   ? ee::kZero
                    : plane == 1 ? draw.either_sign(0.0001, 0.01)
                                 : draw.either_sign(1, 200))
                       .bits;
    return row;
}

Patterns effect_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kCarPrograms[row[effect_program]]);
    car.pos = {at(effect_x), at(effect_y), ee::kZero};
    car.heading = at(effect_heading);
    car.w[1].hub = {at(hub_x), at(hub_y), ee::kZero};
    car.w[1].steer = at(steer);
    car.g[1].normal = {ee::kZero, at(normal_y), ee::kZero};
    car.g[1].plane_d = at(plane_d);
    const sim::exact::TyreEffect effect = sim::exact::tyre_effect_request(car, 1);
    return {effect.x.bits, effect.z.bits, effect.heading.bits, effect.plane_d.bits};
}

std::string describe_effect(std::size_t output) {
    constexpr std::array<std::string_view, 4> kOutputs{"x", "z", "heading", "plane_d"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kGroundFrame{"ground_frame", describe_frame, frame_operands, frame_run, 16384};
const BitSite kBumpStops{"bump_stops", describe_stop, stop_operands, stop_run, 16384};

const BitSite kBumpWaves{"bump_waves", describe_wave, wave_operands, wave_run, 16384};
const BitSite kEffectPlanes{"effect_planes", describe_effect, effect_operands, effect_run, 16384};
}  // namespace trov::test
