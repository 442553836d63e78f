// The tyres' forces from their slip and grip: each tyre's peak force from its load, surface and
// camber, its slip ratio and gain, the rolling resistance, the forces along the wheel and against
// its slip angle, and its wear. A race meets these with one tyre record a car and the few curves
// its cars carry; here every row draws a tyre's figures, curves of one level each, and each
// wheel's load, speeds and slip of its own. A wheel's speeds along and across it come from hub
// speeds alike in size, so that both products show.

#include <array>
#include <string>

#include "core/ee/maths.h"
#include "sim/car/tyre/forces.h"
#include "sim/car/tyre/grip.h"
#include "sim/car/tyre/slip.h"
#include "sim/car/tyre/wear.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::exact::Car;
using sim::exact::kWheels;

namespace {

/// The operands of a row: the car's and its tyre's, then each wheel's.
enum Operand : std::size_t {
    program,
    time_scale,
    speed,
    roll,
    ground_roll,
    rolling_coefficient,
    surface_roll,
    load_grip,
    friction,
    axle_grip,
    camber,
    camber_grip,
    long_share,
    side_left,
    signed_force,
    unsigned_force,
    wear_rate,
    wear_load_gain,
    slip_cap,
    slip_gain_kmh,
    slip_gain_base,
    first_wheel,
    kPerWheel = 8,  // see WheelOperand
    kOperands = first_wheel + kPerWheel * kWheels,
};

enum WheelOperand : std::size_t {
    load,
    steer,
    hub_vx,
    hub_vy,
    rim_speed,
    slip_dir,
    slip_fade,
    slip_intensity,
};

std::size_t wheel_operand(int wheel, WheelOperand which) {
    return first_wheel + kPerWheel * static_cast<std::size_t>(wheel) + which;
}

void draw_wheel(Operands& draw, Patterns& row, int wheel) {
    const auto at = [&](WheelOperand which) -> std::uint32_t& {
        return row[wheel_operand(wheel, which)];
    };
    at(load) = (draw.choice(16) == 0 ? ee::kZero : draw.between(200, 6000)).bits;
    at(steer) = (wheel < 2 ? draw.either_sign(0.001, 0.5) : draw.either_sign(0.0001, 0.01)).bits;
    const F along = draw.either_sign(0.5, 80);
    at(hub_vx) = along.bits;
    at(hub_vy) = draw.either_sign(0.01, 8).bits;
    // The rim turns near the hub's speed, either faster or slower, now and then against it.
    const F slip = draw.either_sign(0.01, draw.choice(4) == 0 ? 40 : 4);
    at(rim_speed) = (along + slip).bits;
    at(slip_dir) = draw.either_sign(0.0001, 3.1).bits;
    at(slip_fade) = (draw.choice(8) == 0 ? ee::kOne : draw.between(0.01, 1)).bits;
    at(slip_intensity) = draw.between(0.001, 2).bits;
}

Patterns operands(Operands& draw) {
    Patterns row(kOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[time_scale] = draw.time_scale().bits;
    row[speed] = draw.either_sign(0.5, 80).bits;
    row[roll] = draw.either_sign(0.0001, 0.1).bits;
    row[ground_roll] = draw.either_sign(0.0001, 0.1).bits;
    row[rolling_coefficient] = draw.between(0.005, 0.05).bits;
    row[surface_roll] = draw.between(0.5, 3).bits;
    row[load_grip] = draw.between(0.8, 1.6).bits;
    row[friction] = draw.between(0.5, 1.5).bits;
    row[axle_grip] = draw.between(0.8, 1.2).bits;
    row[camber] = draw.either_sign(0.001, 0.05).bits;
    row[camber_grip] = draw.between(0.85, 1.05).bits;
    row[long_share] = draw.either_sign(0.05, 1).bits;
    row[side_left] = draw.between(0.05, 1).bits;
    row[signed_force] = draw.either_sign(0.05, 1.2).bits;
    row[unsigned_force] = draw.between(0.05, 1.2).bits;
    row[wear_rate] = draw.between(0.001, 0.05).bits;
    row[wear_load_gain] = draw.between(0.0001, 0.002).bits;
    row[slip_cap] = draw.between(0.5, 1.5).bits;
    row[slip_gain_kmh] = 1 + draw.choice(120);
    row[slip_gain_base] = draw.choice(100);
    for (int i = 0; i < kWheels; ++i) {
        draw_wheel(draw, row, i);
    }
    return row;
}

/// A curve of one point: the level it holds at every abscissa.
template <int N>
void level_curve(sim::exact::Table<N>& table, F level) {
    table.n = 1;
    table.y[0] = level;
}

Car car_of(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    car.dt = at(time_scale) * sim::exact::step_seconds(car.behaviour);
    car.speed = at(speed);
    car.roll = at(roll);
    car.ground_roll = at(ground_roll);
    sim::exact::Params& p = car.p;
    sim::exact::TireRecord& tyre = p.tire[0];
    level_curve(tyre.load_curve, at(load_grip));
    tyre.mu[sim::exact::surface_slot(0)] = at(friction);
    level_curve(tyre.curve_c, at(long_share));
    tyre.curve_d[0] = at(side_left);
    level_curve(tyre.curve_a, at(signed_force));
    level_curve(tyre.curve_b, at(unsigned_force));
    tyre.wear_rate = at(wear_rate);
    for (int axle = 0; axle < sim::exact::kAxles; ++axle) {
        p.axle_grip[axle] = at(axle_grip);
        p.camber[axle] = at(camber);
        level_curve(p.camber_grip[axle], at(camber_grip));
        p.wear_load_gain[axle] = at(wear_load_gain);
    }
    for (int i = 0; i < kWheels; ++i) {
        const auto of_wheel = [&](WheelOperand which) { return at(wheel_operand(i, which)); };
        sim::exact::Wheel& w = car.w[i];
        w.load = of_wheel(load);
        w.steer = of_wheel(steer);
        w.hub_vx = of_wheel(hub_vx);
        w.hub_vy = of_wheel(hub_vy);
        w.rim_speed = of_wheel(rim_speed);
        w.slip_dir = of_wheel(slip_dir);
        w.slip_fade = of_wheel(slip_fade);
        w.slip_intensity = of_wheel(slip_intensity);
        car.t[i].steer_cos = ee::cos(w.steer);
        car.t[i].steer_sin = ee::sin(w.steer);
    }
    return car;
}

sim::exact::Statics statics_of(std::span<const std::uint32_t> row) {
    sim::exact::Statics statics;
    statics.roll_count = 1;
    statics.roll_coef[0] = ee::bits(row[rolling_coefficient]);
    statics.surface_roll[sim::exact::surface_slot(0)] = ee::bits(row[surface_roll]);
    statics.slip_gain_mode = {1, 1};
    statics.slip_gain_kmh = {static_cast<std::uint8_t>(row[slip_gain_kmh]),
                             static_cast<std::uint8_t>(row[slip_gain_kmh])};
    statics.slip_gain_base = {static_cast<std::uint8_t>(row[slip_gain_base]),
                              static_cast<std::uint8_t>(row[slip_gain_base])};
    statics.slip_fade_kmh = {30, 30};
    sim::exact::derive_slip_speeds(statics);
    return statics;
}

/// The steps in a tick's order, the driveline left out.
Patterns run(std::span<const std::uint32_t> row) {
    Car car = car_of(row);
    const sim::exact::Statics statics = statics_of(row);
    sim::exact::peak_force(car, {});
    sim::exact::slip_ratios(car, statics);
    const F rolling = sim::exact::rolling_resistance(car, statics);
    sim::exact::tyre_curves(car);
    sim::exact::tyre_long_force(car, statics);
    sim::exact::tyre_slip_force(car);
    sim::exact::tire_wear(car, {.wear_limit = F(400), .slip_cap = ee::bits(row[slip_cap])});
    Patterns out{rolling.bits};
    for (int i = 0; i < kWheels; ++i) {
        const sim::exact::Wheel& w = car.w[i];
        const sim::exact::TireForce& t = car.t[i];
        for (const F value :
             {w.peak_force, w.slip_gain, w.slip_ratio, w.fx_drive, w.fx_brake, t.react_drive,
              t.react_brake, t.slip_angle, w.force_a, w.force_b, w.wear}) {
            out.push_back(value.bits);
        }
        out.push_back(w.wear_byte);
    }
    return out;
}

std::string describe(std::size_t output) {
    constexpr std::array<std::string_view, 12> kWheelOutputs{
        "peak_force",  "slip_gain",  "slip_ratio", "fx_drive", "fx_brake", "react_drive",
        "react_brake", "slip_angle", "force_a",    "force_b",  "wear",     "wear_byte"};
    if (output == 0) {
        return "rolling";
    }
    const std::size_t wheel = (output - 1) / kWheelOutputs.size();
    return "w[" + std::to_string(wheel) + "]." +
           std::string(kWheelOutputs[(output - 1) % kWheelOutputs.size()]);
}

/// The operands of a row of a wheel's speeds along and across it, in this order.
enum SpeedOperand : std::size_t {
    speed_steer,
    speed_hub_vx,
    speed_hub_vy,
    kSpeedOperands,
};

Patterns speed_operands(Operands& draw) {
    Patterns row(kSpeedOperands);
    row[speed_steer] = draw.either_sign(0.001, 0.6).bits;
    // The hub's speeds along and across the car alike in size, so that both products show.
    const double top = draw.choice(2) == 0 ? 4 : 60;
    row[speed_hub_vx] = draw.either_sign(0.01, top).bits;
    row[speed_hub_vy] = draw.either_sign(0.01, top).bits;
    return row;
}

Patterns speed_run(std::span<const std::uint32_t> row) {
    const F steer = ee::bits(row[speed_steer]);
    sim::exact::Wheel w{};
    w.hub_vx = ee::bits(row[speed_hub_vx]);
    w.hub_vy = ee::bits(row[speed_hub_vy]);
    sim::exact::TireForce t{};
    t.steer_cos = ee::cos(steer);
    t.steer_sin = ee::sin(steer);
    return {sim::exact::speed_along_wheel(w, t).bits, sim::exact::speed_across_wheel(w, t).bits};
}

std::string describe_speed(std::size_t output) {
    return output == 0 ? "the speed along the wheel" : "the speed across it";
}

}  // namespace

const BitSite kTyreForces{"tyre_forces", describe, operands, run, 16384};

const BitSite kWheelSpeeds{"wheel_speeds", describe_speed, speed_operands, speed_run, 16384};
}  // namespace trov::test
