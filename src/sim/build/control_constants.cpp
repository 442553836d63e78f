/*
 * Converts the bytes of the controller settings table into the gear, steering and pad constants.
 * Each builder picks its bytes by fixed offset and scales them to fractions, radians or steps per
 * tick, so an offset and its scale belong together. Pedal and steering curves share one path:
 * curve_at reads a kind and a value from adjacent bytes, and pedal_curve_record turns them into
 * coefficients.
 */
#include <algorithm>

#include "sim/build/constant_blocks.h"
#include "sim/build/table_view.h"

namespace trov::sim::exact {
namespace {

constexpr Paired kTenthOfDegree{0x3AE4C388, 0x3AE4C385};
constexpr Paired kTwelveDegrees{0x3E567750, 0x3E56774E};
constexpr Paired kTwentyDegrees{0x3EB2B8C2, 0x3EB2B8C1};

TableView controller_table(const ProgramData& program) {
    return {program, ProgramData::Table::controller_settings};
}

PedalCurve curve_at(const ProgramData& program, std::uint32_t offset) {
    const TableView table = controller_table(program);
    return pedal_curve_record(table[offset], table[offset + 1],
                              program.behaviour.late(Rule::soft_doubles));
}

/// Both curves run from (0, 0) to (1, 1).
PedalCurve parabola(F scale) {
    // These coefficients fit base + scale * (x - offset)^2. A scale of 0.5 gives offset -0.5 and
    // base -0.125, so x = 0.5 yields 0.375 and x = 1 yields 1. A scale of one is the plain square.
    const F offset = -(kOne - scale) / doubled(scale);
    return {.kind = 1, .offset = offset, .base = (-scale * offset) * offset, .scale = scale};
}

PedalCurve square_root(F scale) {
    const F square = scale * scale;
    const F excess = square - kOne;
    // The form here is base + scale * sqrt(x - offset). A scale of 2 gives offset -0.5625 and base
    // -1.5, so x = 1 yields 2 * 1.25 - 1.5 = 1.
    const F offset = -(excess * excess) / (square * F(4));
    return {.kind = 2, .offset = offset, .base = -scale * sqrt(-offset), .scale = scale};
}

}  // namespace

PedalCurve pedal_curve_record(std::uint8_t kind, std::uint8_t value, bool late) {
    switch (kind) {
    case 1:
        // The lower bound of 1 keeps the scale above zero, which parabola divides by.
        return parabola(F(std::clamp<int>(value, 1, 100)) * kHundredth);
    case 2:
        // The lower bound of 10 keeps the scale at about one or more; a smaller scale would end
        // the curve below 1 at full travel.
        return square_root(F(std::clamp<int>(value, 10, 100)) * kTenth(late));
    default:
        return {.kind = kind};
    }
}

GearSettings gear_settings(const ProgramData& program) {
    const TableView table = controller_table(program);
    return {
        .request_mode = table[20],
        .throttle_lower = table[21],
        .coast_raise = table[22],
        .brake_raise = table[23],
    };
}

SteerFeel steer_feel(const ProgramData& program) {
    const TableView table = controller_table(program);
    const auto limit = [&](std::uint32_t offset) {
        return table.number(offset) * kTenthOfDegree(program.behaviour);
    };
    // The byte is the force in percent at the limit, which follows it in the table.
    const auto gain = [&](std::uint32_t offset) {
        // A zero force byte gives no gain and skips the divide, so its limit may then be zero too.
        // A force of 50 with a limit byte of 100, which is 10 degrees, gives 0.5 / 0.1745, or
        // about 2.87 per radian.
        return table[offset] == 0 ? kZero : (table.number(offset) * kHundredth) / limit(offset + 1);
    };
    return {
        .align_gain = table.number(56) * kTenth(program.behaviour),
        .force_gain = table.number(52) * kHundredth,
        .rate_gain = (table.number(58) * kHundredth) * kInv4096,
        .steer_gain = gain(59),
        .steer_limit = limit(60),
        .slip_gain = gain(61),
        .slip_limit = limit(62),
        .scale_by_x420 = table[55],
        .filter_mode = table[57],
        .curve = curve_at(program, 53),
    };
}

PadConstants pad_constants(const ProgramData& program) {
    const TableView table = controller_table(program);
    const Behaviour& behaviour = program.behaviour;
    const F degree = kDegree(behaviour);
    // The byte is the time of the whole travel in hundredths of a second.
    const auto ramp = [&](std::uint32_t offset) {
        // A byte of 50 at 60 ticks a second gives 100 / 3000, a thirtieth of the travel per tick
        // and so half a second in all. The cap lets very short times finish in one tick.
        return min(F(100) / (table.number(offset) * F(tick_rate(behaviour))), kOne);
    };
    // One unit of the byte stands for ten degrees, so 12 becomes 120 degrees in radians.
    const auto rate = [&](std::uint32_t offset) { return F(10 * table[offset]) * degree; };

    // The first and third follow entries share their bytes, so changing byte 15 or 16 moves both.
    // Byte 17 serves the middle entry in both directions, and byte 18 sets all three slow rates.
    PadConstants pad = {
        .throttle_up = ramp(0),
        .throttle_down = ramp(1),
        .brake_up = ramp(2),
        .brake_down = ramp(3),
        .handbrake_up = ramp(4),
        .handbrake_down = ramp(5),
        .steer_spring = table.number(12),
        .steer_damping = table.number(13) * kTenth(behaviour),
        .return_spring = table.number(14),
        .lock_rate = rate(35),
        .min_lock = {table.number(36) * degree, table.number(37) * degree,
                     kTwelveDegrees(behaviour), kTwentyDegrees(behaviour)},
        .pedal_floor = table.number(6) * kHundredth,
        .follow_in = {rate(15), rate(17), rate(15)},
        .follow_out = {rate(16), rate(17), rate(16)},
        .follow_slow = {rate(18), rate(18), rate(18)},
        .throttle_curve = curve_at(program, 44),
        .brake_curve = curve_at(program, 48),
    };
    TableView(program, ProgramData::Table::surface_classes).read(0, pad.surface_set);
    return pad;
}

}  // namespace trov::sim::exact
