// An engine's turbo and power cap, which only the sample cars that have them meet, and those at
// a few thousand whole engine speeds: each stage's boost over every shape of its curve, below and
// past its knee, the two stages' sum within the boost limit, and a torque lowered in the soft
// zone below the power cap. The turbo spooling up behind the engine, whose lag and loudness are
// whole numbers cut from a product: rows lie where that product comes to one, so that a product
// moved by a place turns the whole number over. And an electric car's motor, which no pinned race
// drives: its torque with the pedal down or off, as it regenerates, near its top speed, and the
// brake that holds it at a creep.

#include <array>
#include <cmath>
#include <string>

#include "sim/car/drive/electric.h"
#include "sim/car/drive/engine.h"
#include "sim/car/drive/turbo.h"
#include "sim/car/tables/condition.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;

namespace {

constexpr int kStages = 2;
constexpr std::uint32_t kShapes = 3;

/// The operands of a row, in this order; each stage's five, then the engine's own.
enum TurboOperand : std::size_t {
    first_stage,
    kStageOperands = 5,  ///< its shape, knee, peak, curvature and engine speed
    boost_max = first_stage + kStages * kStageOperands,
    cap_on,
    cap,
    cap_soft,
    torque,
    omega,
    kTurboOperands,
};

enum StageOperand : std::size_t { shape, knee, peak, curvature, rpm };

void draw_stage(Operands& draw, std::span<std::uint32_t> stage) {
    stage[shape] = draw.choice(kShapes);
    const std::uint32_t at_knee = 1500 + draw.choice(5000);
    stage[knee] = at_knee;
    stage[peak] = draw.between(0.1, 1.4).bits;
    // About the peak over the square of the knee, so that the curve comes near zero.
    const double square = static_cast<double>(at_knee) * at_knee;
    stage[curvature] = draw.between(0.2 / square, 1.2 / square).bits;
    // Below the knee, past it, and on past three times the knee, where the stage gives none.
    stage[rpm] = 100 + draw.choice(3 * at_knee + 500);
}

Patterns turbo_operands(Operands& draw) {
    Patterns row(kTurboOperands);
    for (int stage = 0; stage < kStages; ++stage) {
        draw_stage(draw,
                   std::span(row).subspan(first_stage + stage * kStageOperands, kStageOperands));
    }
    row[boost_max] = draw.between(0.3, 2.5).bits;
    row[cap_on] = draw.choice(8) != 0;
    const F power = draw.between(60000, 400000);
    row[cap] = power.bits;
    const F soft = draw.between(0.02, 0.6);
    row[cap_soft] = soft.bits;
    const F at_torque = draw.between(80, 900);
    row[torque] = at_torque.bits;
    // Half of the powers lie in the soft zone below the cap, where the torque is eased down to
    // it; the others from well below that zone to past the cap.
    const double soft_share = ee::to_host(soft);
    const double share = draw.choice(2) == 0
                             ? 1 - soft_share * ee::to_host(draw.between(0.001, 0.999))
                             : ee::to_host(draw.between(0.5, 1.3));
    row[omega] =
        ee::from_host(static_cast<float>(share * ee::to_host(power) / ee::to_host(at_torque))).bits;
    return row;
}

sim::exact::Engine engine_of(std::span<const std::uint32_t> row) {
    sim::exact::Engine e;
    for (int stage = 0; stage < kStages; ++stage) {
        const std::span<const std::uint32_t> drawn =
            row.subspan(first_stage + stage * kStageOperands, kStageOperands);
        e.turbo_shape[stage] = static_cast<std::uint8_t>(drawn[shape]);
        e.turbo_knee[stage] = static_cast<std::int16_t>(drawn[knee]);
        e.turbo_peak[stage] = ee::bits(drawn[peak]);
        e.turbo_coef[stage] = ee::bits(drawn[curvature]);
    }
    e.boost_max = ee::bits(row[boost_max]);
    e.power_cap_on = static_cast<std::uint8_t>(row[cap_on]);
    e.power_cap = ee::bits(row[cap]);
    e.power_cap_soft = ee::bits(row[cap_soft]);
    return e;
}

Patterns turbo_run(std::span<const std::uint32_t> row) {
    const sim::exact::Engine e = engine_of(row);
    const auto rpm_of = [&](int stage) {
        return static_cast<std::int16_t>(row[first_stage + stage * kStageOperands + rpm]);
    };
    const std::int16_t rpm0 = rpm_of(0);
    const std::int16_t rpm1 = rpm_of(1);
    return {sim::exact::turbo_stage(e, rpm0, 0).bits, sim::exact::turbo_stage(e, rpm1, 1).bits,
            sim::exact::boost(e, rpm0, rpm1).bits,
            sim::exact::power_cap(e, ee::bits(row[torque]), ee::bits(row[omega])).bits};
}

std::string describe_turbo(std::size_t output) {
    constexpr std::array<std::string_view, 4> kOutputs{
        "the first stage's boost", "the second stage's boost", "the boost", "the capped torque"};
    return describe_output(kOutputs, output);
}

// The turbo's edges, where a table of spread operands never lands: each stage's engine speed on
// its knee and on three times its knee, a unit either side; the boost a unit about its limit; and
// a torque whose power comes to the start of the cap's soft zone or to the cap itself, to the
// bit, or a unit either side.
enum class TurboEdge : std::uint8_t { stage_speeds, boost_limit, soft_start, at_cap, kCount };

/// A torque whose power at `omega` comes to `target` to the bit, searched about the quotient; a
/// value a unit of the torque either side of it when `apart` is not zero. Zero where no torque
/// of the few about the quotient gives the target.
F torque_for_power(F target, F omega, int apart) {
    const F guess = target / omega;
    for (int step = -8; step <= 8; ++step) {
        const F torque = ee::bits(guess.bits + step);
        if ((torque * omega).bits == target.bits) {
            return ee::bits(torque.bits + apart);
        }
    }
    return ee::kZero;
}

void place_stage_speed(Operands& draw, std::span<std::uint32_t> stage) {
    const auto at_knee = static_cast<int>(stage[knee]);
    const int on = draw.choice(2) == 0 ? at_knee : 3 * at_knee;
    stage[rpm] = static_cast<std::uint32_t>(on - 1 + static_cast<int>(draw.choice(3)));
}

/// The boost limit a unit about the boost the stages give.
void place_boost_limit(Operands& draw, Patterns& row) {
    const sim::exact::Engine e = engine_of(row);
    const auto rpm_of = [&](int stage) {
        return static_cast<std::int16_t>(row[first_stage + stage * kStageOperands + rpm]);
    };
    const F raw = sim::exact::boost_raw(e, rpm_of(0), rpm_of(1));
    const F limit = ee::bits(raw.bits - 1 + draw.choice(3));
    row[boost_max] = (limit - ee::kOne).bits;
}

/// A torque on one of the power cap's edges, for a cap, a soft share and an engine speed drawn
/// until one of the torques about the edge meets it to the bit.
void place_on_cap(Operands& draw, Patterns& row, TurboEdge edge) {
    row[cap_on] = 1;
    F found = ee::kZero;
    while (ee::is_zero(found)) {
        const F cap_power = draw.between(60000, 400000);
        const F soft = draw.between(0.02, 0.6);
        const F omega_drawn = draw.between(80, 900);
        const F target = edge == TurboEdge::at_cap ? cap_power : cap_power * (ee::kOne - soft);
        found = torque_for_power(target, omega_drawn, static_cast<int>(draw.choice(3)) - 1);
        row[cap] = cap_power.bits;
        row[cap_soft] = soft.bits;
        row[omega] = omega_drawn.bits;
    }
    row[torque] = found.bits;
}

Patterns turbo_edge_operands(Operands& draw) {
    Patterns row = turbo_operands(draw);
    const auto edge = static_cast<TurboEdge>(draw.choice(static_cast<int>(TurboEdge::kCount)));
    switch (edge) {
    case TurboEdge::stage_speeds:
        for (int stage = 0; stage < kStages; ++stage) {
            place_stage_speed(
                draw, std::span(row).subspan(first_stage + stage * kStageOperands, kStageOperands));
        }
        break;
    case TurboEdge::boost_limit:
        place_boost_limit(draw, row);
        break;
    default:
        place_on_cap(draw, row, edge);
        break;
    }
    return row;
}

// The turbo spooling behind the engine. Both stages' knees lie at a third of the engine's and the
// lags' speeds or below, where they add nothing: the full boost and the boost the lags give are
// then one, so that where the whole numbers turn over can be told from the operands alone.
enum SpoolOperand : std::size_t {
    spool_program,
    spool_rpm,
    first_lag,
    first_rate = first_lag + kStages,
    first_knee = first_rate + kStages,
    spool_load = first_knee + kStages,
    spool_throttle,
    spool_torque,
    spool_friction,
    spool_intake,
    spool_blowoff,
    spool_boost_max,
    kSpoolOperands,
};

constexpr std::array kSpoolPrograms{sim::Program::ntsc_u, sim::Program::pal, sim::Program::vexlin1,
                                    sim::Program::vexlin4};
/// The full-throttle torque up to which the loudness grows with it, in N m.
constexpr double kLoudTorque = 588;

/// The lag's rate at which this tick's change of a lag comes to a whole number, or near it.
F rate_for_whole_change(Operands& draw, double target, double lag, double dt) {
    const double apart = target - lag;
    const double whole = std::copysign(1.0 + draw.choice(400), apart);
    return draw.near(whole / (apart * dt), 4);
}

/// A torque below the loudest, at which the loudness, the square of the load's excess scaled by
/// the torque, times 128, comes to a whole number, or near it.
F torque_for_whole_loudness(Operands& draw, double load) {
    const double excess = load - 0.75;
    const double loudest = std::min(126.0, std::floor(128 * excess * excess));
    const double whole = 1.0 + draw.choice(static_cast<std::uint32_t>(std::max(loudest, 1.0)));
    return draw.near(std::sqrt(whole / 128) * kLoudTorque / excess, 2);
}

Patterns spool_operands(Operands& draw) {
    Patterns row(kSpoolOperands);
    row[spool_program] = draw.choice(kSpoolPrograms.size());
    const bool fifty = kSpoolPrograms[row[spool_program]] == sim::Program::pal;
    const double dt = fifty ? 1 / 50.0 : 1 / 60.0;
    const std::uint32_t rpm = 1500 + draw.choice(7500);
    row[spool_rpm] = rpm;
    std::uint32_t slowest = rpm;
    for (int stage = 0; stage < kStages; ++stage) {
        const std::uint32_t lag = 1200 + draw.choice(9000);
        row[first_lag + stage] = lag;
        slowest = std::min(slowest, lag);
    }
    const F load = draw.between(0.76, 2.5);
    row[spool_load] = load.bits;
    const double target = ee::to_host(load) * rpm;
    for (int stage = 0; stage < kStages; ++stage) {
        row[first_knee + stage] = 100 + draw.choice(slowest / 4);
        const double lag = row[first_lag + stage];
        row[first_rate + stage] =
            (draw.choice(2) == 0 ? rate_for_whole_change(draw, target, lag, dt)
                                 : draw.between(0.5, 12))
                .bits;
    }
    // At full throttle the engine gives its whole torque, whose loudness is aimed at.
    const bool full = draw.choice(2) == 0;
    row[spool_throttle] = (full ? ee::kOne : draw.between(0.01, 1)).bits;
    row[spool_torque] =
        (full ? torque_for_whole_loudness(draw, ee::to_host(load)) : draw.between(80, 700)).bits;
    row[spool_friction] = full ? 0 : draw.between(1, 40).bits;
    row[spool_intake] = draw.between(0.05, 2).bits;
    row[spool_blowoff] = draw.choice(2);
    row[spool_boost_max] = ee::kOne.bits;
    return row;
}

Patterns spool_run(std::span<const std::uint32_t> row);

// The engine's edges under a turbo: the throttle about the 0.9 that arms the blow-off valve again
// and about the three quarters at which it blows; a full-throttle torque about the 588 N m up to
// which the loudness grows; and a boost limit of minus one or below, which leaves no boost at
// all.
enum class SpoolEdge : std::uint8_t { rearm, blow, loud_torque, no_boost, kCount };

/// A full-throttle torque and friction at which the engine gives `target` to the bit, where
/// one of the few tried does: the multiplier can take a last place off a torque times one, so
/// that some patterns come only out of the friction taken off.
void aim_torque(Operands& draw, Patterns& row, std::uint32_t target) {
    for (int tries = 0; tries < 64; ++tries) {
        row[spool_friction] = tries == 0 ? 0 : draw.between(1, 40).bits;
        for (int step = -3; step <= 3; ++step) {
            row[spool_torque] = target + step;
            if (spool_run(row)[0] == target) {
                return;
            }
        }
    }
}

Patterns spool_edge_operands(Operands& draw) {
    Patterns row = spool_operands(draw);
    const sim::Behaviour behaviour = sim::Behaviour::of(kSpoolPrograms[row[spool_program]]);
    switch (static_cast<SpoolEdge>(draw.choice(static_cast<int>(SpoolEdge::kCount)))) {
    case SpoolEdge::rearm:
        row[spool_blowoff] = 1;
        row[spool_throttle] = 0x3F666666 - 1 + draw.choice(4);
        break;
    case SpoolEdge::blow:
        row[spool_blowoff] = 0;
        row[spool_throttle] = sim::exact::kThreeQuarters.bits - 1 + draw.choice(3);
        break;
    case SpoolEdge::loud_torque:
        row[spool_throttle] = ee::kOne.bits;
        // A load whose loudness at that torque comes to a whole number, or near it, so that a
        // last place moved turns the number over.
        row[spool_load] = draw.near(0.75 + std::sqrt((1.0 + draw.choice(126)) / 128), 2).bits;
        aim_torque(draw, row, behaviour.constant(0x44130000, 0x4412FFFF).bits - 1 + draw.choice(3));
        break;
    default:
        row[spool_boost_max] = (draw.choice(2) == 0 ? ee::kMinusOne : -draw.between(1, 2)).bits;
        break;
    }
    return row;
}

Patterns spool_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kSpoolPrograms[row[spool_program]]);
    sim::exact::Engine& e = car.p.e;
    e.rev_limit = 20000;
    e.boost_max = at(spool_boost_max);
    for (int stage = 0; stage < kStages; ++stage) {
        e.turbo_knee[stage] = static_cast<std::int16_t>(row[first_knee + stage]);
        e.turbo_peak[stage] = ee::kHalf;
        e.turbo_rate[stage] = at(first_rate + stage);
        car.turbo_lag[stage] = static_cast<std::int16_t>(row[first_lag + stage]);
    }
    car.rpm = static_cast<std::int16_t>(row[spool_rpm]);
    car.turbo_load = at(spool_load);
    car.torque_wot = at(spool_torque);
    car.torque_friction = at(spool_friction);
    car.intake = at(spool_intake);
    car.blowoff_state = static_cast<std::uint8_t>(row[spool_blowoff]);
    const F torque = sim::exact::engine_torque(car, at(spool_throttle));
    return {torque.bits,
            static_cast<std::uint32_t>(car.turbo_lag[0]),
            static_cast<std::uint32_t>(car.turbo_lag[1]),
            car.turbo_load.bits,
            car.intake.bits,
            car.blowoff.bits,
            car.turbo_spool,
            car.turbo_pitch,
            car.blowoff_state};
}

std::string describe_spool(std::size_t output) {
    constexpr std::array<std::string_view, 9> kOutputs{
        "the torque",   "the first lag", "the second lag",
        "the load",     "the intake",    "the blow-off",
        "the loudness", "the pitch",     "the blow-off's state"};
    return describe_output(kOutputs, output);
}

// The engine's own torques at a speed: its friction, and the full-throttle curve read by bisection
// and scaled by the engine's age, over curves and speeds of many bits.
enum EngineOperand : std::size_t {
    engine_program,
    engine_omega,
    engine_friction,
    engine_wear,
    engine_oil,
    first_point,
    kEnginePoints = 8,
    kEngineOperands = first_point + 2 * kEnginePoints,
};

Patterns engine_operands(Operands& draw) {
    Patterns row(kEngineOperands);
    row[engine_program] = draw.choice(kSpoolPrograms.size());
    row[engine_omega] = draw.between(60, 900).bits;
    row[engine_friction] = draw.between(0.01, 0.4).bits;
    row[engine_wear] = draw.either_sign(1, 2e6).bits;
    row[engine_oil] = draw.either_sign(1, 2e6).bits;
    F speed = draw.between(40, 120);
    for (std::size_t point = 0; point < kEnginePoints; ++point) {
        row[first_point + 2 * point] = speed.bits;
        row[first_point + 2 * point + 1] = draw.between(60, 600).bits;
        speed = speed + draw.between(40, 140);
    }
    return row;
}

Patterns engine_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kSpoolPrograms[row[engine_program]]);
    car.p.e.friction = at(engine_friction);
    car.engine_wear = at(engine_wear);
    car.oil = at(engine_oil);
    car.p.e.torque.n = kEnginePoints;
    for (std::size_t point = 0; point < kEnginePoints; ++point) {
        car.p.e.torque.x[point] = at(first_point + 2 * point);
        car.p.e.torque.y[point] = at(first_point + 2 * point + 1);
    }
    const sim::exact::Condition condition =
        sim::exact::condition_params({30, 40, 80, 20, 60, 10, 50, 20, 0}, false);
    const F omega = at(engine_omega);
    return {sim::exact::friction_torque(car, omega).bits,
            sim::exact::full_throttle_torque(car, condition, omega).bits};
}

std::string describe_engine(std::size_t output) {
    return output == 0 ? "the friction's torque" : "the full-throttle torque";
}

// The electric motor, driven from either axle in any gear.
enum ElectricOperand : std::size_t {
    front_driven,
    gear,
    axle_speed,
    rev_limit,
    friction,
    first_torque,
    kTorquePoints = 3,
    throttle = first_torque + kTorquePoints,
    pedal,
    held,
    power,
    motor_torque,
    creep_gear_speed,
    slip_brake,
    front_slip_scale,
    rear_slip_scale,
    first_slip,
    car_speed = first_slip + sim::exact::kWheels,
    kElectricOperands,
};

/// The bench car's gears, reverse first, and the share of the motor's top speed over which its
/// torque fades out.
constexpr int kGears = 6;
constexpr std::array<double, kGears> kBenchRatios{-12, 12, 8, 6, 4, 3};
constexpr double kTopSpeedBand = 0.02;
constexpr double kRpmToRad = 0.10471975511965977;

/// The motor's speeds at the torque curve's points, in rad/s.
constexpr std::array<double, kTorquePoints> kTorqueSpeeds{0, 300, 900};

Patterns electric_operands(Operands& draw) {
    Patterns row(kElectricOperands);
    row[front_driven] = draw.choice(2);
    row[gear] = draw.choice(kGears);
    const std::uint32_t limit = 4000 + draw.choice(16000);
    row[rev_limit] = limit;
    // A third of the motors turn within the last part of their range, where the torque fades.
    const double top = limit * kRpmToRad / std::abs(kBenchRatios[row[gear]]);
    row[axle_speed] = (draw.choice(3) == 0 ? draw.between(top * (1 - 1.2 * kTopSpeedBand), top)
                                           : draw.either_sign(0.1, 70))
                          .bits;
    row[friction] = draw.between(0.01, 0.3).bits;
    for (std::size_t point = 0; point < kTorquePoints; ++point) {
        row[first_torque + point] = draw.between(60, 450).bits;
    }
    row[throttle] = draw.between(0.001, 1).bits;
    // Off the pedal, or lifting from it, where the motor regenerates; or on it.
    const std::uint32_t on_pedal = draw.choice(3);
    row[pedal] = on_pedal == 0 ? 0 : draw.between(0.001, on_pedal == 1 ? 0.1 : 1).bits;
    row[held] = draw.choice(6) == 0;
    row[power] = draw.between(20000, 160000).bits;
    row[motor_torque] = draw.between(120, 520).bits;
    row[creep_gear_speed] = draw.between(15, 60).bits;
    row[slip_brake] = draw.between(0.04, 0.2).bits;
    row[front_slip_scale] = draw.between(0.6, 1.4).bits;
    row[rear_slip_scale] = draw.between(0.6, 1.4).bits;
    for (int wheel = 0; wheel < sim::exact::kWheels; ++wheel) {
        row[first_slip + wheel] = draw.either_sign(0.001, 0.45).bits;
    }
    // At a creep, where the hold brake fades out, at the speed where it ends, or rolling on.
    const std::uint32_t rolling = draw.choice(3);
    const F speed = rolling == 0   ? draw.between(0.001, 1.4)
                    : rolling == 1 ? draw.near(5 / 3.6)
                                   : draw.between(1.4, 60);
    row[car_speed] = (draw.choice(4) == 0 ? -speed : speed).bits;
    return row;
}

/// A pedal a little below zero, where the level's clamp keeps the motor from regenerating past
/// its full strength.
Patterns electric_edge_operands(Operands& draw) {
    Patterns row = electric_operands(draw);
    row[pedal] = (-draw.between(0.001, 0.2)).bits;
    row[held] = 0;
    return row;
}

sim::exact::Car electric_car(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car();
    car.electric = 1;
    car.gear = static_cast<std::int8_t>(row[gear]);
    car.p.d.layout = row[front_driven] != 0 ? sim::exact::kLayoutFront : sim::exact::kLayoutRear;
    car.axle_speed[row[front_driven] != 0 ? 0 : 1] = at(axle_speed);
    car.p.e.rev_limit = static_cast<std::int16_t>(row[rev_limit]);
    car.p.e.friction = at(friction);
    car.p.e.torque.n = kTorquePoints;
    for (std::size_t point = 0; point < kTorquePoints; ++point) {
        car.p.e.torque.x[point] = ee::from_host(static_cast<float>(kTorqueSpeeds[point]));
        car.p.e.torque.y[point] = at(first_torque + point);
    }
    car.throttle_pedal = at(pedal);
    car.direction_held = static_cast<std::uint8_t>(row[held]);
    car.electric_power = at(power);
    car.electric_torque = at(motor_torque);
    car.p.d.gear_speed[1] = at(creep_gear_speed);
    car.p.tire[0].slip_brake = at(slip_brake);
    car.p.brake_slip_scale = {at(front_slip_scale), at(rear_slip_scale)};
    for (int wheel = 0; wheel < sim::exact::kWheels; ++wheel) {
        car.w[wheel].slip_ratio = at(first_slip + wheel);
    }
    car.speed = at(car_speed);
    return car;
}

Patterns electric_run(std::span<const std::uint32_t> row) {
    sim::exact::Car car = electric_car(row);
    const F torque = sim::exact::electric_motor_torque(car, ee::bits(row[throttle]));
    sim::exact::electric_hold_brake(car);
    return {torque.bits, car.rev_limiter, car.t[0].brake_torque.bits};
}

std::string describe_electric(std::size_t output) {
    constexpr std::array<std::string_view, 3> kOutputs{"the motor's torque", "the rev limiter",
                                                       "the hold brake's torque"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kTurbo{"turbo", describe_turbo, turbo_operands, turbo_run, 65536};
const BitSite kTurboEdges{"turbo_edges", describe_turbo, turbo_edge_operands, turbo_run, 8192};
const BitSite kTurboSpool{"turbo_spool", describe_spool, spool_operands, spool_run, 131072};
const BitSite kTurboSpoolEdges{"turbo_spool_edges", describe_spool, spool_edge_operands, spool_run,
                               8192};
const BitSite kEngineTorques{"engine_torques", describe_engine, engine_operands, engine_run, 32768};
const BitSite kElectric{"electric", describe_electric, electric_operands, electric_run, 32768};
const BitSite kElectricEdges{"electric_edges", describe_electric, electric_edge_operands,
                             electric_run, 2048};

}  // namespace trov::test
