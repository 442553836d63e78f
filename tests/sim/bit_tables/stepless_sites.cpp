// A stepless gearbox's tick in the Vexlin edition's axle step: the ratio it aims for from the
// pedal and the engine's speed, the step it moves toward it, and the torque that ratio passes on.
// No car of the sample discs has such a gearbox, so no race reaches it.

#include <array>
#include <string>

#include "sim/car/drive/axle_step.h"
#include "sim/car/units.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::Program;
using sim::exact::Car;

namespace {

constexpr std::array kPrograms{Program::vexlin1, Program::vexlin4};
constexpr std::array kKinds{sim::exact::kGearboxStepless, sim::exact::kGearboxSteplessManual};
// The closed clutch most of all, which is where the ratio moves.
constexpr std::array kClutches{sim::exact::kClutchClosed, sim::exact::kClutchClosed,
                               sim::exact::kClutchClosed, sim::exact::kClutchLaunching,
                               sim::exact::kClutchOpen};
constexpr int kGears = 6;
constexpr int kFirstRatio = 1;

/// The operands of a row, in this order.
enum Operand : std::size_t {
    program,
    kind,
    clutch,
    gear,
    automatic,
    throttle,
    throttle_pedal,
    torque_wot,
    torque_friction,
    omega,
    clutch_wheel,
    cvt_ratio,
    full_rpm,
    rate_open,
    rate_closed,
    rate_falling,
    rate_rising,
    rear_axle_speed,
    first_ratio,
    kOperands = first_ratio + kGears,
};

/// The first gear's overall ratio, and the higher ones as falling fractions of it, as a stepless
/// gearbox keeps them.
void draw_ratios(Operands& draw, Patterns& row) {
    row[first_ratio] = draw.between(8, 16).bits;
    F share = draw.between(0.7, 0.85);
    for (int gear = 1; gear < kGears; ++gear) {
        row[first_ratio + gear] = share.bits;
        share = share * draw.between(0.65, 0.9);
    }
}

/// How fast the ratio moves, a share of itself a second: often fast enough that a tick's step
/// is not lost in the last places of the ratio it is added to.
F ratio_rate(Operands& draw) {
    return draw.choice(2) == 0 ? draw.between(0.05, 3) : draw.between(3, 30);
}

/// The engine's speed that the plain stepless box wants for the pedal, as its step works it out.
F wanted_speed(std::span<const std::uint32_t> row) {
    const bool late = sim::is_late(kPrograms[row[program]]);
    const F pedal_slope = late ? ee::bits(0x3ECCCCCC) : ee::bits(0x3ECCCCCD);
    const F idle_share = late ? ee::bits(0x3F199999) : ee::bits(0x3F19999A);
    const F full_speed = F(static_cast<int>(row[full_rpm])) * sim::exact::kRpmToRad(late);
    return full_speed * (ee::bits(row[throttle_pedal]) * pedal_slope + idle_share);
}

/// A manual stepless box under the automatic's style, its ratio one step short of its gear's
/// (or one step beyond it), give or take a last place of the rate: the step then lands on the
/// target exactly, and only a step that arrives lets the gearbox shift again.
void aim_step_at_target(Operands& draw, Patterns& row) {
    row[kind] = 1;
    row[clutch] = 0;
    row[automatic] = 1;
    row[cvt_ratio] = ee::kOne.bits;
    const int gear_index = 1 + static_cast<int>(draw.choice(kGears - 1));
    row[gear] = kFirstRatio + gear_index;
    const F target = ee::bits(row[first_ratio + gear_index]);
    const F top = ee::bits(row[first_ratio + kGears - 1]);
    const bool rising = draw.choice(2) == 0;
    const F share = rising ? draw.between(0.5, 0.99) : draw.between(1.01, 1.3);
    const F wheel = ee::bits(row[clutch_wheel]);
    row[omega] = (wheel * ee::min(ee::max(target * share, top), ee::kOne)).bits;
    const F measured = ee::bits(row[omega]) / wheel;
    const F ratio = measured > ee::kOne ? ee::kOne : ee::max(measured, top);
    const F dt = sim::exact::bench_car(kPrograms[row[program]]).dt;
    const F rate = (rising ? target - ratio : ratio - target) / dt;
    const std::uint32_t rate_bits = rate.bits + draw.choice(5) - 2;
    row[rising ? rate_rising : rate_falling] = rate_bits;
}

/// Some rows sit on the limits the step compares with: the clutch's wheel side turning at the
/// wanted speed or at the engine's, a ratio already at its target or one step from it.
void aim_at_limits(Operands& draw, Patterns& row) {
    switch (draw.choice(8)) {
    case 0:
        row[clutch_wheel] = wanted_speed(row).bits;
        break;
    case 1:
        row[clutch_wheel] = row[omega];
        break;
    case 2:
        row[omega] = (ee::bits(row[clutch_wheel]) * ee::bits(row[first_ratio + kGears - 1])).bits;
        break;
    case 3:
        row[cvt_ratio] = ee::kOne.bits;
        break;
    case 4:
    case 5:
        aim_step_at_target(draw, row);
        break;
    default:
        break;
    }
}

Patterns operands(Operands& draw) {
    Patterns row(kOperands);
    row[program] = draw.choice(kPrograms.size());
    row[kind] = draw.choice(kKinds.size());
    row[clutch] = draw.choice(kClutches.size());
    // Reverse now and then, which holds the ratio.
    row[gear] = draw.choice(8) == 0 ? sim::exact::kReverseGear : kFirstRatio + draw.choice(kGears);
    row[automatic] = draw.choice(2);
    row[throttle] = draw.between(0.01, 1).bits;
    row[throttle_pedal] = (draw.choice(8) == 0 ? ee::kOne : draw.between(0.001, 1)).bits;
    row[torque_wot] = draw.between(80, 450).bits;
    row[torque_friction] = draw.between(5, 80).bits;
    row[omega] = draw.between(80, 750).bits;
    row[clutch_wheel] = draw.between(60, 900).bits;
    row[cvt_ratio] = draw.between(0.15, 1.1).bits;
    row[full_rpm] = 3000 + draw.choice(4000);
    row[rate_open] = ratio_rate(draw).bits;
    row[rate_closed] = ratio_rate(draw).bits;
    row[rate_falling] = ratio_rate(draw).bits;
    row[rate_rising] = ratio_rate(draw).bits;
    row[rear_axle_speed] = draw.between(5, 250).bits;
    draw_ratios(draw, row);
    aim_at_limits(draw, row);
    return row;
}

// The step's edges with the gears' ratios above one as well as below: the wheels' side at the
// wanted speed, the wanted ratio on the top gear's, and the engine at the wheels' own speed.
enum class SteplessEdge : std::uint8_t { wanted_speed, wanted_on_top, measured_one, kCount };

/// A wheels' side at which the wanted speed over it comes to the top gear's ratio to the bit,
/// or the nearest of those tried.
F wheel_side_for_top(F wanted, F top) {
    const F guess = wanted / top;
    for (int step = -8; step < 8; ++step) {
        const F wheel = ee::bits(guess.bits + step);
        if ((wanted / wheel).bits == top.bits) {
            return wheel;
        }
    }
    return guess;
}

Patterns edge_operands(Operands& draw) {
    Patterns row = operands(draw);
    row[clutch] = 0;
    row[gear] = kFirstRatio + draw.choice(kGears);
    if (draw.choice(2) == 0) {
        for (int gear = 1; gear < kGears; ++gear) {
            row[first_ratio + gear] = draw.between(1, 1.6).bits;
        }
    }
    const F top = ee::bits(row[first_ratio + kGears - 1]);
    switch (static_cast<SteplessEdge>(draw.choice(static_cast<int>(SteplessEdge::kCount)))) {
    case SteplessEdge::wanted_speed:
        row[kind] = 0;
        row[clutch_wheel] = wanted_speed(row).bits;
        break;
    case SteplessEdge::wanted_on_top:
        row[kind] = 0;
        row[clutch_wheel] = wheel_side_for_top(wanted_speed(row), top).bits;
        break;
    default:
        row[omega] = row[clutch_wheel];
        break;
    }
    return row;
}

Car car_of(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kPrograms[row[program]]);
    sim::exact::Driveline& d = car.p.d;
    d.layout = sim::exact::kLayoutRear;
    d.kind = kKinds[row[kind]];
    d.gears = kGears;
    d.down_rpm[0] = static_cast<std::int16_t>(row[full_rpm]);
    d.engine_inertia = sim::exact::f(0.2);
    for (int gear = 0; gear < kGears; ++gear) {
        d.ratio[kFirstRatio + gear] = at(first_ratio + gear);
    }
    car.clutch = kClutches[row[clutch]];
    car.gear = static_cast<std::int8_t>(row[gear]);
    car.pedal_style = row[automatic] != 0 ? sim::exact::kStyleAutomatic : sim::exact::kStyleManual;
    car.throttle = at(throttle);
    car.throttle_pedal = at(throttle_pedal);
    car.torque_wot = at(torque_wot);
    car.torque_friction = at(torque_friction);
    car.omega = at(omega);
    car.clutch_wheel = at(clutch_wheel);
    car.later.cvt_ratio = at(cvt_ratio);
    car.axle_speed[1] = at(rear_axle_speed);
    return car;
}

Patterns run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = car_of(row);
    const sim::exact::Stepless stepless{at(rate_open), at(rate_closed), at(rate_falling),
                                        at(rate_rising)};
    sim::exact::axle_step(car, {}, stepless, sim::exact::Hybrid{});
    return {car.later.cvt_ratio.bits, car.shift_lockout,      car.clutch_torque.bits,
            car.omega.bits,           car.axle_speed[1].bits, car.drive_torque[1].bits};
}

std::string describe(std::size_t output) {
    constexpr std::array<std::string_view, 6> kOutputs{"later.cvt_ratio", "shift_lockout",
                                                       "clutch_torque",   "omega",
                                                       "axle_speed[1]",   "drive_torque[1]"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kStepless{"stepless", describe, operands, run, 65536};
const BitSite kSteplessEdges{"stepless_edges", describe, edge_operands, run, 4096};

}  // namespace trov::test
