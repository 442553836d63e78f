// The player's pedals, which the pinned races drive from a script with a few pad values: analog
// and digital throttles, brakes and handbrakes, reverse on the throttle's other channel, the
// response curves of a steering wheel's pedals, the clutch each pedal style asks for, and the
// throttle that holds a stepless gearbox's engine above idle; and the steering percentage the
// display shows, at the angles where it turns over.

#include <array>
#include <numbers>
#include <string>

#include "sim/car/control/pad.h"
#include "sim/car/control/response.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::Program;
using sim::exact::PadFrame;

namespace {

// A row stores the index into this array, not the source's own value, and frame_of looks it up;
// reordering the entries changes what existing rows mean.
constexpr std::array kSources{PadFrame::kDigital, PadFrame::kStick, PadFrame::kPressure,
                              PadFrame::kWheel};
// These counts are exclusive upper bounds for draw.choice, so styles run from 0 to 6, gearboxes 0
// to 2, clutch states 0 to 3 and gears 0 to 5.
constexpr std::uint32_t kStyles = 7;
constexpr std::uint32_t kGearboxes = 3;
constexpr std::uint32_t kClutchStates = 4;
constexpr std::uint32_t kCurveKinds = 3;
constexpr int kGears = 6;
/// The display's percent of steer per radian: 15 degrees is 100.
constexpr double kPercentPerRadian = 100 / (15 * std::numbers::pi / 180);

// Each name is an index into a row of 32-bit words. Fractional operands are stored as float
// patterns and read back through ee::bits; counts, choices and flags are stored as plain integers
// and cast.
enum PedalOperand : std::size_t {
    program,
    gearbox,
    style,
    source,
    analog_flags,
    throttle_channel,
    brake_channel,
    fourth_channel,
    third_channel,
    shift,
    throttle_pedal,
    brake_pedal,
    handbrake,
    throttle_state,
    clutch,
    gear,
    hold,
    rpm,
    idle,
    torque_wot,
    torque_friction,
    speed,
    lat_speed,
    pedal_floor,
    first_ramp,  ///< the throttle's, brake's and handbrake's rises and falls
    first_curve = first_ramp + 6,
    kCurveOperands = 4,  ///< kind, offset, base and scale, the throttle's then the brake's
    // Needs its own value because kCurveOperands restarts the count at 4. The ramps start at 24
    // and the curves at 30, so this lands at 30 + 2 * 4 = 38 and kPedalOperands, the row's length,
    // at 39.
    displayed_steer = first_curve + 2 * kCurveOperands,
    kPedalOperands,
};

// One draw in four is released and one in four fully pressed, since an even spread would hardly
// ever meet either end; the rest fall from 1 to full scale inclusive.
std::uint32_t channel_value(Operands& draw) {
    const std::uint32_t kind = draw.choice(4);
    if (kind == 0) {
        return 0;
    }
    return kind == 1 ? PadFrame::kFullScale : 1 + draw.choice(PadFrame::kFullScale);
}

void draw_curve(Operands& draw, std::span<std::uint32_t> curve) {
    curve[0] = draw.choice(kCurveKinds);
    curve[1] = draw.between(0.001, 0.2).bits;
    curve[2] = draw.between(0.001, 0.3).bits;
    curve[3] = draw.between(0.5, 1.5).bits;
}

// All the draws come from one running stream, so adding, removing or reordering one changes the
// rest of this row and every row after it, and with them the table's digests.
Patterns pedal_operands(Operands& draw) {
    Patterns row(kPedalOperands);
    row[program] = draw.choice(kEveryProgram.size());
    row[gearbox] = draw.choice(kGearboxes);
    row[style] = draw.choice(kStyles);
    row[source] = draw.choice(kSources.size());
    row[analog_flags] = draw.choice(32);
    for (const std::size_t channel :
         {throttle_channel, brake_channel, fourth_channel, third_channel}) {
        row[channel] = channel_value(draw);
    }
    // The sum is 0xFF, 0x100 or 0x101, and the cast in frame_of keeps the low byte: -1, 0 or 1.
    row[shift] = draw.choice(3) + 0xFF;  // -1, 0 or 1 as a byte
    for (const std::size_t pedal : {throttle_pedal, brake_pedal, handbrake}) {
        const std::uint32_t kind = draw.choice(4);
        row[pedal] = kind == 0 ? 0 : kind == 1 ? ee::kOne.bits : draw.between(0.001, 1).bits;
    }
    row[throttle_state] = draw.choice(3);
    row[clutch] = draw.choice(kClutchStates);
    row[gear] = draw.choice(kGears);
    row[hold] = draw.choice(8) == 0;
    // Drawn ahead of the engine speed, which is placed relative to it.
    const std::uint32_t least = 600 + draw.choice(600);
    row[idle] = least;
    // Half the rows sit at idle or one rpm to either side, where a comparison with idle changes
    // its answer; the others reach up to 1499 above it. The highest is 1199 + 1499 = 2698, well
    // within the 16 bits pedal_car casts it to.
    row[rpm] = draw.choice(2) == 0 ? least + draw.choice(3) - 1 : least + draw.choice(1500);
    row[torque_wot] = draw.between(60, 600).bits;
    row[torque_friction] = draw.between(2, 60).bits;
    // Standing, where the car counts as still below 1 km/h, or moving.
    row[speed] =
        (draw.choice(2) == 0 ? draw.either_sign(0.001, 0.3) : draw.either_sign(0.3, 60)).bits;
    row[lat_speed] = draw.either_sign(0.001, 0.3).bits;
    row[pedal_floor] = draw.between(0.01, 0.3).bits;
    for (int ramp = 0; ramp < 6; ++ramp) {
        row[first_ramp + ramp] = draw.between(0.01, 0.3).bits;
    }
    for (int curve = 0; curve < 2; ++curve) {
        // The throttle's curve fills words 30 to 33 and the brake's 34 to 37; draw_curve writes
        // straight into the row through the span.
        draw_curve(draw,
                   std::span(row).subspan(first_curve + curve * kCurveOperands, kCurveOperands));
    }
    // About an angle where the display's percentage turns over.
    const F displayed = draw.near((1.0 + draw.choice(99)) / kPercentPerRadian, 3);
    // The magnitude is within three float places of a whole percentage from 1 to 99; 50 percent,
    // for instance, is 7.5 degrees or about 0.1309 radians. The sign is drawn separately so that
    // both directions are met.
    row[displayed_steer] = (draw.choice(2) == 0 ? displayed : -displayed).bits;
    return row;
}

// Reads the words in the order draw_curve wrote them; the kind stays an integer while the other
// three are float patterns.
sim::exact::PedalCurve curve_of(std::span<const std::uint32_t> curve) {
    return {curve[0], ee::bits(curve[1]), ee::bits(curve[2]), ee::bits(curve[3])};
}

sim::exact::PadConstants pedal_constants(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::PadConstants constants;
    constants.pedal_floor = at(pedal_floor);
    constants.throttle_up = at(first_ramp);
    constants.throttle_down = at(first_ramp + 1);
    constants.brake_up = at(first_ramp + 2);
    constants.brake_down = at(first_ramp + 3);
    constants.handbrake_up = at(first_ramp + 4);
    constants.handbrake_down = at(first_ramp + 5);
    constants.throttle_curve = curve_of(row.subspan(first_curve, kCurveOperands));
    constants.brake_curve = curve_of(row.subspan(first_curve + kCurveOperands, kCurveOperands));
    // The steering constants are the same in every row, as the outputs hold nothing of the car's
    // own steering.
    constants.steer_spring = F(300);
    constants.steer_damping = F(20);
    constants.lock_rate = F(2);
    return constants;
}

// Starts from the bench car of the row's program and overwrites only the fields drawn here, so
// anything else the pedals read comes from bench_car.
sim::exact::Car pedal_car(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kEveryProgram[row[program]]);
    car.p.d.kind = static_cast<std::uint8_t>(row[gearbox]);
    car.pedal_style = static_cast<std::uint8_t>(row[style]);
    car.throttle_pedal = at(throttle_pedal);
    car.brake_pedal = at(brake_pedal);
    car.handbrake = at(handbrake);
    car.throttle_state = static_cast<std::uint8_t>(row[throttle_state]);
    car.clutch = static_cast<std::uint8_t>(row[clutch]);
    car.gear = static_cast<std::int8_t>(row[gear]);
    car.hold = static_cast<std::uint16_t>(row[hold]);
    car.rpm = static_cast<std::int16_t>(row[rpm]);
    car.p.e.idle = static_cast<decltype(car.p.e.idle)>(row[idle]);
    car.torque_wot = at(torque_wot);
    car.torque_friction = at(torque_friction);
    car.speed = at(speed);
    car.lat_speed = at(lat_speed);
    return car;
}

PadFrame frame_of(std::span<const std::uint32_t> row) {
    PadFrame frame;
    frame.source = kSources[row[source]];
    // The steering flag is cleared whatever the row drew, so the flags word in a printed row can
    // differ from the one the frame carries.
    frame.flags = static_cast<std::uint8_t>(row[analog_flags] & ~PadFrame::kAnalogSteer);
    frame.throttle = static_cast<std::int16_t>(row[throttle_channel]);
    frame.brake = static_cast<std::int16_t>(row[brake_channel]);
    frame.fourth = static_cast<std::int16_t>(row[fourth_channel]);
    frame.third = static_cast<std::int16_t>(row[third_channel]);
    frame.shift = static_cast<std::int8_t>(row[shift]);
    return frame;
}

// The car is built afresh for each row, so no state passes between rows and any row can be rerun
// alone from its operands.
Patterns pedal_run(std::span<const std::uint32_t> row) {
    sim::exact::Car car = pedal_car(row);
    sim::exact::pad_input(car, pedal_constants(row), frame_of(row), 0);
    const bool later = car.behaviour.late(sim::Rule::pad_control_frame);
    return {
        car.throttle_pedal.bits,
        car.brake_pedal.bits,
        car.handbrake.bits,
        car.clutch_req.bits,
        car.w[0].brake.bits,
        static_cast<std::uint8_t>(car.reverse_req),
        static_cast<std::uint8_t>(car.shift_req),
        car.throttle_state,
        static_cast<std::uint32_t>(sim::exact::hud_steer(ee::bits(row[displayed_steer]), later))};
}

// The names follow the order of pedal_run's outputs, so the two lists must change together.
std::string describe_pedals(std::size_t output) {
    constexpr std::array<std::string_view, 9> kOutputs{
        "the throttle pedal", "the brake pedal",      "the handbrake",
        "the clutch request", "the wheels' brake",    "the reverse request",
        "the shift request",  "the throttle's state", "the display's steering percentage"};
    return describe_output(kOutputs, output);
}

}  // namespace

// The name also seeds the draws and names the .inc file, so renaming the site gives it entirely
// different rows.
const BitSite kPadPedals{"pad_pedals", describe_pedals, pedal_operands, pedal_run, 65536};

}  // namespace trov::test
