// The car's motion in the ground plane. A race meets the slipstream's filter, the drag and the
// downforce with only the few pairs of operands its courses give them, and the balances along and
// across the car with each car's own build: here every row draws a car of its own, its forces,
// its speeds and its build, and now and then the slipstream's filter a step short of full, a car
// that its brakes stop within the tick, a wheel that rolls free or a car held still.

#include <array>
#include <string>

#include "core/ee/maths.h"
#include "sim/car/chassis/motion.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::exact::Car;
using sim::exact::kWheels;

namespace {

/// The operands of an aero row, in this order.
enum AeroOperand : std::size_t {
    aero_program,
    aero_time_scale,
    aero_speed,
    slip_target,
    slip_filter,
    rise_rate,
    fall_rate,
    drag_factor,
    downforce_factor,
    drag_coef,
    downforce_front,
    downforce_rear,
    kAeroOperands,
};

Patterns aero_operands(Operands& draw) {
    Patterns row(kAeroOperands);
    row[aero_program] = draw.choice(kCarPrograms.size());
    row[aero_time_scale] = draw.time_scale().bits;
    row[aero_speed] = (draw.choice(16) == 0 ? ee::kZero : draw.either_sign(0.5, 90)).bits;
    row[slip_target] = (draw.choice(3) == 0 ? ee::kZero : draw.between(0.05, 1)).bits;
    // One row in four starts the filter so near full that a tick's rise would carry it past, and
    // three in eight from nothing, where the rise shows whole.
    const std::uint32_t filter = draw.choice(8);
    const F start = filter < 3   ? ee::kZero
                    : filter < 5 ? draw.between(0.97, 1)
                                 : draw.between(0, 1);
    row[slip_filter] = start.bits;
    row[rise_rate] = draw.between(0.5, 4).bits;
    row[fall_rate] = draw.between(0.5, 4).bits;
    row[drag_factor] = draw.between(0.3, 1).bits;
    row[downforce_factor] = draw.between(0.3, 1).bits;
    row[drag_coef] = draw.between(0.1, 0.6).bits;
    row[downforce_front] = draw.between(0.05, 1.5).bits;
    row[downforce_rear] = draw.between(0.05, 1.5).bits;
    return row;
}

Patterns aero_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kCarPrograms[row[aero_program]]);
    car.dt = at(aero_time_scale) * sim::exact::step_seconds(car.behaviour);
    car.speed = at(aero_speed);
    car.slip_target = at(slip_target);
    car.slip_filter = at(slip_filter);
    car.p.drag_coef = at(drag_coef);
    car.p.downforce_coef = {at(downforce_front), at(downforce_rear)};
    sim::exact::Slipstream slipstream;
    slipstream.rise_rate = at(rise_rate);
    slipstream.fall_rate = at(fall_rate);
    slipstream.drag_factor = at(drag_factor);
    slipstream.downforce_factor = at(downforce_factor);
    sim::exact::aero(car, slipstream);
    return {car.slip_filter.bits, car.drag.bits, car.downforce[0].bits, car.downforce[1].bits};
}

std::string describe_aero(std::size_t output) {
    constexpr std::array<std::string_view, 4> kOutputs{"slip_filter", "drag", "downforce[0]",
                                                       "downforce[1]"};
    return describe_output(kOutputs, output);
}

/// The operands of a plane-motion row: the car's, then each wheel's.
enum PlaneOperand : std::size_t {
    program,
    time_scale,
    speed,
    drive_sum,
    rolling,
    outside_along,
    outside_across,
    drag,
    mass,
    wheel_mass_front,
    wheel_mass_rear,
    dist_front,
    dist_rear,
    half_track_front,
    half_track_rear,
    inv_yaw_inertia,
    yaw_rate,
    heading,
    vel_x,
    vel_y,
    grip,
    friction,
    held,
    first_wheel,
    kPerWheel = 13,  // flags, steer, drive, brake, across, against, slip direction, fade, peak
                     // force, rim speed, hub speed along, hub speed across, load
    kPlaneOperands = first_wheel + kPerWheel * kWheels,
};

enum WheelOperand : std::size_t {
    flags,
    steer,
    fx_drive,
    fx_brake,
    force_a,
    force_b,
    slip_dir,
    slip_fade,
    peak_force,
    rim_speed,
    hub_vx,
    hub_vy,
    load,
};

std::size_t wheel_operand(int wheel, WheelOperand which) {
    return first_wheel + kPerWheel * static_cast<std::size_t>(wheel) + which;
}

/// How a row's car is held: not at all, by the pit box, by the start's countdown, parked.
enum Held : std::uint32_t { kFree, kPitHold, kRaceHold, kParked };

/// A wheel's forces and speeds. One wheel in four rolls free, and now and then a slow car's
/// wheels run near their speeds' limits for the holding force. Most wheels of a car that only
/// crawls neither drive nor brake, so that the holding force shows in the sums it joins.
void draw_wheel(Operands& draw, Patterns& row, int wheel, bool slow, bool crawl) {
    const auto at = [&](WheelOperand which) -> std::uint32_t& {
        return row[wheel_operand(wheel, which)];
    };
    const std::uint32_t kind = draw.choice(4);
    at(flags) = kind == 0 ? 0 : kind == 1 ? sim::exact::kWheelBraked : sim::exact::kWheelDriven;
    // The rear wheels turn by their toe alone.
    at(steer) = (wheel < 2 ? draw.either_sign(0.001, 0.5) : draw.either_sign(0.0001, 0.01)).bits;
    for (const WheelOperand force : {fx_drive, fx_brake}) {
        const bool pushes = crawl ? draw.choice(4) == 0 : draw.choice(3) != 0;
        at(force) = (pushes ? draw.either_sign(1, 6000) : ee::kZero).bits;
    }
    // A crawling wheel's slip forces have mostly faded, so that the holding force shows.
    at(force_a) = draw.either_sign(slow ? 0.1 : 1, slow ? 50 : 5000).bits;
    at(force_b) = draw.between(slow ? 0.1 : 1, slow ? 50 : 3000).bits;
    at(slip_dir) = draw.either_sign(0.0001, 3.1).bits;
    at(slip_fade) = (draw.choice(8) == 0 ? ee::kZero : draw.between(0.01, 1)).bits;
    at(peak_force) = (draw.choice(16) == 0 ? ee::kZero : draw.between(200, 6000)).bits;
    const double top = slow ? 1.5 : 60;
    at(rim_speed) = draw.either_sign(0.01, top).bits;
    at(hub_vx) = (ee::bits(at(rim_speed)) + draw.either_sign(0.001, slow ? 0.6 : 4)).bits;
    at(hub_vy) = draw.either_sign(0.001, slow ? 1.2 : 6).bits;
    at(load) = draw.between(500, 6000).bits;
}

/// A row of any car, or of one that only crawls.
Patterns plane_rows(Operands& draw, bool crawl) {
    Patterns row(kPlaneOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[time_scale] = draw.time_scale().bits;
    // One car in three crawls, so that its brakes and side forces may stop it within the tick and
    // most of its wheels take the holding force.
    const bool slow = draw.choice(3) == 0 || crawl;
    row[speed] = (slow ? draw.either_sign(0.0001, 0.3) : draw.either_sign(0.3, 90)).bits;
    row[drive_sum] = draw.either_sign(1, 3000).bits;
    row[rolling] = draw.either_sign(1, 400).bits;
    row[outside_along] = (draw.choice(4) == 0 ? draw.either_sign(1, 9000) : ee::kZero).bits;
    row[outside_across] = (draw.choice(4) == 0 ? draw.either_sign(1, 9000) : ee::kZero).bits;
    row[drag] = draw.either_sign(0.1, 3000).bits;
    row[mass] = draw.between(600, 2000).bits;
    row[wheel_mass_front] = draw.between(5, 60).bits;
    row[wheel_mass_rear] = draw.between(5, 60).bits;
    row[dist_front] = draw.between(0.9, 1.6).bits;
    row[dist_rear] = draw.between(0.9, 1.6).bits;
    row[half_track_front] = draw.between(0.6, 0.9).bits;
    row[half_track_rear] = draw.between(0.6, 0.9).bits;
    row[inv_yaw_inertia] = draw.between(0.0002, 0.002).bits;
    row[yaw_rate] = draw.either_sign(0.001, 2).bits;
    row[heading] = draw.either_sign(0.001, 3.1).bits;
    // One car in three sets off from standing, where the tick's accelerations make its velocity.
    const bool standing = draw.choice(3) == 0;
    row[vel_x] = (standing ? ee::kZero : draw.either_sign(0.1, 60)).bits;
    row[vel_y] = (standing ? ee::kZero : draw.either_sign(0.1, 60)).bits;
    row[grip] = draw.between(0.8, 2.5).bits;
    row[friction] = draw.between(0.5, 1.5).bits;
    const std::uint32_t hold = draw.choice(16);
    row[held] = hold == 0 ? kPitHold : hold == 1 ? kRaceHold : hold == 2 ? kParked : kFree;
    for (int i = 0; i < kWheels; ++i) {
        draw_wheel(draw, row, i, slow, crawl);
    }
    // Now and then a car off the ground.
    if (draw.choice(32) == 0) {
        for (int i = 0; i < kWheels; ++i) {
            row[wheel_operand(i, load)] = 0;
        }
    }
    return row;
}

Patterns plane_operands(Operands& draw) {
    return plane_rows(draw, false);
}

Patterns crawl_operands(Operands& draw) {
    return plane_rows(draw, true);
}

void set_wheel(Car& car, int i, std::span<const std::uint32_t> row) {
    const auto at = [&](WheelOperand which) { return ee::bits(row[wheel_operand(i, which)]); };
    sim::exact::Wheel& w = car.w[i];
    w.flags = static_cast<std::uint8_t>(row[wheel_operand(i, flags)]);
    w.steer = at(steer);
    w.fx_drive = at(fx_drive);
    w.fx_brake = at(fx_brake);
    w.force_a = at(force_a);
    w.force_b = at(force_b);
    w.slip_dir = at(slip_dir);
    w.slip_fade = at(slip_fade);
    w.peak_force = at(peak_force);
    w.rim_speed = at(rim_speed);
    w.hub_vx = at(hub_vx);
    w.hub_vy = at(hub_vy);
    w.load = at(load);
    car.t[i].steer_cos = ee::cos(w.steer);
    car.t[i].steer_sin = ee::sin(w.steer);
}

Car plane_car(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    car.time_scale = at(time_scale);
    sim::exact::step_length(car);
    car.speed = at(speed);
    car.drive_sum = at(drive_sum);
    car.rolling = at(rolling);
    car.x4d0 = at(outside_along);
    car.x4d4 = at(outside_across);
    car.drag = at(drag);
    car.a_x = ee::kZero;
    sim::exact::Params& p = car.p;
    p.mass = at(mass);
    p.inv_mass = ee::kOne / p.mass;
    p.wheel_mass = {at(wheel_mass_front), at(wheel_mass_rear)};
    p.dist_front = at(dist_front);
    p.dist_rear = at(dist_rear);
    p.half_track = {at(half_track_front), at(half_track_rear)};
    p.inv_yaw_inertia = at(inv_yaw_inertia);
    p.tire[0].grip = at(grip);
    p.tire[0].mu[0] = at(friction);
    car.yaw_rate = at(yaw_rate);
    const F turn = at(heading);
    car.fwd = {ee::cos(turn), ee::sin(turn), ee::kZero};
    car.lat = {-ee::sin(turn), ee::cos(turn), ee::kZero};
    car.vel = {at(vel_x), at(vel_y), ee::kZero};
    car.hold = row[held] == kPitHold ? 1 : 0;
    car.race_hold = row[held] == kRaceHold ? 1 : 0;
    car.driver_kind = row[held] == kParked ? sim::exact::kDriverParked : sim::exact::kDriverOwn;
    for (int i = 0; i < kWheels; ++i) {
        set_wheel(car, i, row);
    }
    return car;
}

/// The balance along the car, then that across it and its moment, and the velocity they give, as
/// a tick takes them with the driveline between.
Patterns plane_run(std::span<const std::uint32_t> row) {
    Car car = plane_car(row);
    const sim::exact::SlipTurns turns = sim::exact::slip_turns(car);
    sim::exact::forward_step(car, turns);
    const Patterns along{car.speed.bits, car.a_x.bits, car.drive_sum.bits, car.inv_mass_eff.bits};
    const bool is_airborne = sim::exact::airborne(car);
    sim::exact::lateral_yaw(car, turns, is_airborne);
    sim::exact::stop_hold(car, is_airborne);
    Patterns out = along;
    for (const F value : {car.yaw_accel, car.yaw_rate, car.a_y, car.lat_g, car.vel.x, car.vel.y,
                          car.a_x, car.speed}) {
        out.push_back(value.bits);
    }
    out.push_back(is_airborne ? 1 : 0);
    return out;
}

std::string describe_plane(std::size_t output) {
    constexpr std::array<std::string_view, 13> kOutputs{
        "speed along",  "a_x along",      "drive_sum",
        "inv_mass_eff", "yaw_accel",      "yaw_rate",
        "a_y",          "lat_g",          "vel.x",
        "vel.y",        "a_x at the end", "the speed at the end",
        "airborne"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kAero{"aero", describe_aero, aero_operands, aero_run, 32768};
const BitSite kCrawlingMotion{"crawling_motion", describe_plane, crawl_operands, plane_run, 32768};
const BitSite kPlaneMotion{"plane_motion", describe_plane, plane_operands, plane_run, 32768};

}  // namespace trov::test
