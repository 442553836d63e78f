// The driving aids between the slip ratios and the dynamics of a tick: traction control on the
// throttle, then the brake cut while steering on dirt, stability control and the anti-lock brakes
// on each wheel. A race brakes on few distinct wheels at the limits of these aids, so rows draw
// every figure: the understeer and oversteer they read, the aids' settings and each wheel's slip.

#include <array>
#include <string>

#include "sim/car/control/aids.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::Program;
using sim::exact::Car;

namespace {

// A row holds a place in this list and not the program itself, so reordering or inserting an entry
// changes which program a given row means.
constexpr std::array kPrograms{Program::ntsc_u, Program::pal, Program::vexlin1, Program::vexlin3,
                               Program::vexlin5};
constexpr int kWheels = sim::exact::kWheels;

// One wheel.
enum WheelOperand : std::size_t { slip_ratio, load, slip_gain, peak_force, brake, kWheelOperands };

// Places in a row. The single figures come first and the wheels' blocks of kWheelOperands follow
// from first_wheel, so a new single figure must go before first_wheel. Some places hold plain
// whole numbers and others the bits of a float; aid_operands and the readers below must agree on
// which.
enum AidOperand : std::size_t {
    program,
    allow_ascc,
    dirt_course,
    full_steer,
    front_cut,
    rear_cut,
    steer,
    layout,
    tcs_gain,
    tcs_slope,
    tcs_threshold,
    tcs_scale,
    lat_g,
    torque_wot,
    throttle,
    brake_pedal,
    throttle_pedal,
    yaw_rate,
    oversteer,
    understeer,
    front_slip_drive,
    rear_slip_drive,
    front_slip_brake,
    rear_slip_brake,
    front_abs_gain,
    rear_abs_gain,
    front_abs_scale,
    rear_abs_scale,
    front_slip_scale,
    rear_slip_scale,
    a_gain,
    a_threshold,
    d_gain,
    c_gain,
    c_threshold,
    e_gain,
    wheel_flags,  ///< the four aids' two axles each, a bit apiece
    switched_on,  ///< the four aids, a bit apiece
    switches,     ///< the four switches of the later programs, a bit apiece
    first_wheel,
    kAidOperands = first_wheel + kWheels * kWheelOperands,
};

// Each layout stands once, so a drawn index favours none of them.
constexpr std::array<std::uint8_t, 5> kLayouts{
    sim::exact::kLayoutRear, sim::exact::kLayoutFront, sim::exact::kLayoutCentreDiff,
    sim::exact::kLayoutGripSensed, sim::exact::kLayoutHybrid};

// The place where a wheel's block begins; a WheelOperand is added to it. With first_wheel at 39
// and five operands a wheel, wheel 2 begins at 39 + 2 * 5 = 49 and its brake is at 53.
std::size_t wheel_at(int wheel) {
    return first_wheel + static_cast<std::size_t>(wheel) * kWheelOperands;
}

/// A pedal: off, full, or anywhere between.
std::uint32_t pedal(Operands& draw) {
    // Two cases of four give the exact ends, which a draw from a range would seldom meet; the rest
    // fall to the default.
    switch (draw.choice(4)) {
    case 0:
        // The pattern of a float zero is the integer 0, so no conversion is needed.
        return 0;
    case 1:
        return ee::kOne.bits;
    default:
        return draw.between(0.01, 1).bits;
    }
}

// Fills one wheel's block in place; the row must already have its full length, as nothing here
// grows it.
void draw_wheel(Operands& draw, Patterns& row, int wheel) {
    const std::size_t at = wheel_at(wheel);
    // Mostly driving slip, where traction control eases the throttle.
    row[at + slip_ratio] =
        draw.choice(4) == 0 ? draw.either_sign(0.001, 1.2).bits : draw.between(-0.6, 0).bits;
    // One wheel in eight carries no load at all, which the range from 500 up would never give.
    row[at + load] = draw.choice(8) == 0 ? 0 : draw.between(500, 8000).bits;
    row[at + slip_gain] = draw.between(0.2, 3).bits;
    row[at + peak_force] = draw.between(500, 9000).bits;
    row[at + brake] = pedal(draw);
}

// Draws one row. Conditions, counts and indices are stored as they are, while figures the car
// reads as floats are stored as bits.
Patterns aid_operands(Operands& draw) {
    Patterns row(kAidOperands);
    row[program] = draw.choice(kPrograms.size());
    row[allow_ascc] = draw.choice(4) != 0;
    row[dirt_course] = draw.choice(2);
    // Zero in half the rows, otherwise 1 to 40.
    row[full_steer] = draw.choice(2) == 0 ? 0 : 1 + draw.choice(40);
    // Choosing among 101 gives 0 to 100 with both ends included, which still fits the byte that
    // inputs_of narrows it to.
    row[front_cut] = draw.choice(101);
    row[rear_cut] = draw.choice(101);
    row[steer] = draw.either_sign(0.001, 0.8).bits;
    row[layout] = draw.choice(kLayouts.size());
    // A gain of exactly zero in a quarter of the rows.
    row[tcs_gain] = draw.choice(4) == 0 ? 0 : draw.between(0.5, 20).bits;
    row[tcs_slope] = draw.between(0.1, 3).bits;
    row[tcs_threshold] = draw.between(0, 1).bits;
    row[tcs_scale] = draw.between(0.3, 2).bits;
    row[lat_g] = draw.either_sign(0.01, 2).bits;
    row[torque_wot] = draw.choice(8) == 0 ? 0 : draw.between(50, 600).bits;
    // The throttle and the throttle pedal are drawn apart, so one may be full while the other is
    // off.
    row[throttle] = pedal(draw);
    row[brake_pedal] = pedal(draw);
    row[throttle_pedal] = pedal(draw);
    row[yaw_rate] = draw.either_sign(0.001, 2).bits;
    // Oversteer and understeer are also independent, so a row may have both large at once.
    row[oversteer] = draw.between(0, 1.5).bits;
    row[understeer] = draw.between(0, 1.5).bits;
    // Driving limits are negative and braking limits positive, matching the sign of the driving
    // slip that draw_wheel mostly draws.
    row[front_slip_drive] = draw.between(-0.3, -0.02).bits;
    row[rear_slip_drive] = draw.between(-0.3, -0.02).bits;
    row[front_slip_brake] = draw.between(0.02, 0.3).bits;
    row[rear_slip_brake] = draw.between(0.02, 0.3).bits;
    for (const std::size_t operand : {front_abs_gain, rear_abs_gain}) {
        row[operand] = draw.between(0.5, 20).bits;
    }
    for (const std::size_t operand : {front_abs_scale, rear_abs_scale}) {
        row[operand] = draw.between(1e-4, 1e-3).bits;
    }
    for (const std::size_t operand : {front_slip_scale, rear_slip_scale}) {
        row[operand] = draw.between(0.5, 1.5).bits;
    }
    for (const std::size_t operand : {a_gain, d_gain, c_gain, e_gain}) {
        row[operand] = draw.between(0.1, 4).bits;
    }
    row[a_threshold] = draw.between(0, 1).bits;
    row[c_threshold] = draw.between(0, 1).bits;
    // 256 values cover every setting of eight bits, two for each of four aids; the 16 below cover
    // four bits each.
    row[wheel_flags] = draw.choice(256);
    row[switched_on] = draw.choice(16);
    row[switches] = draw.choice(16);
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        draw_wheel(draw, row, wheel);
    }
    return row;
}

// One flag as 0 or 1, place 0 being the lowest bit. For flags 6, binary 110, place 0 gives 0 and
// places 1 and 2 give 1.
std::uint8_t bit(std::uint32_t flags, int place) {
    return static_cast<std::uint8_t>((flags >> place) & 1);
}

// Unpacks the aids' settings from the row. Wheel flags of 6 give a_wheels {0, 1}, d_wheels {1, 0}
// and zeros for the other two.
sim::exact::Aids settings_of(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Aids a;
    a.a_gain = at(a_gain);
    a.a_thr = at(a_threshold);
    a.d_gain = at(d_gain);
    a.c_gain = at(c_gain);
    a.c_thr = at(c_threshold);
    a.e_gain = at(e_gain);
    const std::uint32_t flags = row[wheel_flags];
    a.a_wheels = {bit(flags, 0), bit(flags, 1)};
    a.d_wheels = {bit(flags, 2), bit(flags, 3)};
    a.c_wheels = {bit(flags, 4), bit(flags, 5)};
    a.e_wheels = {bit(flags, 6), bit(flags, 7)};
    a.tcs_gain = at(tcs_gain);
    a.tcs_lat_a = at(tcs_slope);
    a.tcs_lat_b = at(tcs_threshold);
    a.tcs_scale = at(tcs_scale);
    for (int i = 0; i < 4; ++i) {
        a.on[i] = bit(row[switched_on], i);
    }
    return a;
}

// Gathers what brakes takes beside the car and the settings; tcs is not given any of it.
sim::exact::AidInputs inputs_of(std::span<const std::uint32_t> row) {
    sim::exact::AidInputs inputs;
    inputs.course_category = row[dirt_course] != 0 ? sim::exact::kDirtCourse : 0;
    inputs.dirt_full_steer = static_cast<std::uint8_t>(row[full_steer]);
    inputs.dirt_front_cut = static_cast<std::uint8_t>(row[front_cut]);
    inputs.dirt_rear_cut = static_cast<std::uint8_t>(row[rear_cut]);
    const std::uint32_t flags = row[switches];
    inputs.switches = {bit(flags, 0), bit(flags, 1), bit(flags, 2), bit(flags, 3)};
    return inputs;
}

// Starts from the bench car, so whatever the row does not set keeps the bench car's value in every
// row of the same program.
Car aided_car(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kPrograms[row[program]]);
    car.steer_cmd = at(steer);
    car.p.d.layout = kLayouts[row[layout]];
    car.lat_g = at(lat_g);
    car.torque_wot = at(torque_wot);
    car.throttle = at(throttle);
    car.brake_pedal = at(brake_pedal);
    car.throttle_pedal = at(throttle_pedal);
    car.yaw_rate = at(yaw_rate);
    car.oversteer = at(oversteer);
    car.understeer = at(understeer);
    // The front wheels on the first tyre record, the rear ones on the second.
    std::fill(car.p.tire_index.begin() + sim::exact::kSurfaceClasses, car.p.tire_index.end(), 1);
    // Record 0 takes the front limits and record 1 the rear, which reach the wheels through the
    // tyre indices filled above.
    car.p.tire[0].slip_drive = at(front_slip_drive);
    car.p.tire[1].slip_drive = at(rear_slip_drive);
    car.p.tire[0].slip_brake = at(front_slip_brake);
    car.p.tire[1].slip_brake = at(rear_slip_brake);
    // Pairs by axle, the front first.
    car.p.abs_gain = {at(front_abs_gain), at(rear_abs_gain)};
    car.p.abs_peak_scale = {at(front_abs_scale), at(rear_abs_scale)};
    car.p.brake_slip_scale = {at(front_slip_scale), at(rear_slip_scale)};
    // Reads back the blocks that draw_wheel wrote, through the same wheel_at.
    for (int i = 0; i < kWheels; ++i) {
        const std::size_t from = wheel_at(i);
        sim::exact::Wheel& w = car.w[i];
        w.slip_ratio = at(from + slip_ratio);
        w.load = at(from + load);
        w.slip_gain = at(from + slip_gain);
        w.peak_force = at(from + peak_force);
        w.brake = at(from + brake);
    }
    return car;
}

// Runs both steps on one car, so brakes starts from whatever tcs left in it. The outputs are three
// figures of the car and then each wheel's brake in wheel order; describe_aids relies on that
// order.
Patterns aid_run(std::span<const std::uint32_t> row) {
    Car car = aided_car(row);
    const sim::exact::Aids settings = settings_of(row);
    sim::exact::tcs(car, settings);
    sim::exact::brakes(car, settings, row[allow_ascc] != 0, inputs_of(row));
    Patterns bits{car.throttle.bits, car.tcs_status, car.ascc_status};
    for (const sim::exact::Wheel& w : car.w) {
        bits.push_back(w.brake.bits);
    }
    return bits;
}

// Names an output by its place in aid_run's result. Places 0 to 2 come from the list and later
// ones are wheels: output 5 is 5 - 3 = 2, "wheel 2's brake". A figure added before the wheels
// needs its name added here too, or every wheel is misnumbered.
std::string describe_aids(std::size_t output) {
    constexpr std::array<const char*, 3> kOutputs{"the throttle", "the traction control's state",
                                                  "the stability control's state"};
    if (output < kOutputs.size()) {
        return kOutputs[output];
    }
    return "wheel " + std::to_string(output - kOutputs.size()) + "'s brake";
}

}  // namespace

// The functions are tied only by position: aid_run must read the row as aid_operands lays it out,
// and describe_aids must name the results as aid_run orders them.
const BitSite kDrivingAids{"driving_aids", describe_aids, aid_operands, aid_run, 262144};

}  // namespace trov::test
