// The car's own tables, read from its record once a race or looked up each tick: a curve read by
// bisection at its points' own abscissas, a unit either side and between, over ordinates that are
// now and then a zero of either sign; an engine's factor for its mileage and the age of its oil at
// each limit of its record; and the hybrid's settings from every byte of their table.

#include <array>
#include <string>

#include "sim/car/tables/condition.h"
#include "sim/car/tables/hybrid_settings.h"
#include "sim/car/tables/table.h"
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

using ee::F;

namespace {

// A curve of up to sixteen points with rising abscissas.
constexpr int kMostPoints = 16;

enum CurveOperand : std::size_t {
    points,
    at,
    first_x,
    first_y = first_x + kMostPoints,
    kCurveOperands = first_y + kMostPoints,
};

F ordinate(Operands& draw) {
    switch (draw.choice(6)) {
    case 0:
        return ee::kZero;
    case 1:
        return -ee::kZero;
    default:
        return draw.either_sign(0.01, 500);
    }
}

Patterns curve_operands(Operands& draw) {
    Patterns row(kCurveOperands);
    const std::uint32_t n = 2 + draw.choice(kMostPoints - 1);
    row[points] = n;
    F x = draw.either_sign(0.01, 2000);
    for (int point = 0; point < kMostPoints; ++point) {
        row[first_x + point] = x.bits;
        row[first_y + point] = ordinate(draw).bits;
        x = x + draw.between(0.01, 800);
    }
    // On a point's abscissa, a unit either side of it, or anywhere about the curve.
    const F on = ee::bits(row[first_x + draw.choice(n)]);
    row[at] =
        draw.choice(4) == 0 ? draw.either_sign(0.01, 8000).bits : on.bits - 1 + draw.choice(3);
    return row;
}

Patterns curve_run(std::span<const std::uint32_t> row) {
    sim::exact::Table<kMostPoints> curve{.n = static_cast<std::int16_t>(row[points])};
    for (int point = 0; point < kMostPoints; ++point) {
        curve.x[point] = ee::bits(row[first_x + point]);
        curve.y[point] = ee::bits(row[first_y + point]);
    }
    const F v = ee::bits(row[at]);
    return {sim::exact::lookup_bisect(curve, v).bits, sim::exact::lookup(curve, v).bits};
}

std::string describe_curve(std::size_t output) {
    return output == 0 ? "the value by bisection" : "the value by search";
}

// The engine's condition: its record's nine bytes, a limit now and then at zero, and a mileage
// and an oil's age on the record's limits or a unit either side.
enum ConditionOperand : std::size_t {
    first_byte,
    kRecordBytes = 9,
    truncated = first_byte + kRecordBytes,
    wear,
    oil,
    kConditionOperands,
};

/// A pattern on `value` or a unit either side.
std::uint32_t about(Operands& draw, F value) {
    return value.bits - 1 + draw.choice(3);
}

std::array<std::uint8_t, kRecordBytes> record_of(std::span<const std::uint32_t> row) {
    std::array<std::uint8_t, kRecordBytes> record{};
    for (std::size_t i = 0; i < record.size(); ++i) {
        record[i] = static_cast<std::uint8_t>(row[first_byte + i]);
    }
    return record;
}

Patterns condition_operands(Operands& draw) {
    Patterns row(kConditionOperands);
    for (std::size_t i = 0; i < kRecordBytes; ++i) {
        row[first_byte + i] = draw.choice(8) == 0 ? 0 : draw.choice(256);
    }
    row[truncated] = draw.choice(2);
    const sim::exact::Condition c = sim::exact::condition_params(record_of(row), row[truncated]);
    const std::array<F, 3> limits{c.wear_low, c.wear_knee, c.wear_high};
    row[wear] = draw.choice(4) == 0 ? draw.either_sign(1, 3e6).bits
                                    : about(draw, limits[draw.choice(limits.size())]);
    row[oil] = draw.choice(3) == 0 ? draw.either_sign(1, 3e6).bits : about(draw, c.oil_low);
    return row;
}

Patterns condition_run(std::span<const std::uint32_t> row) {
    const sim::exact::Condition c = sim::exact::condition_params(record_of(row), row[truncated]);
    return {sim::exact::condition_factor(c, ee::bits(row[wear]), ee::bits(row[oil])).bits};
}

std::string describe_condition(std::size_t) {
    return "the condition's factor";
}

// The hybrid's settings: every byte of their table drawn, for each program.
constexpr std::size_t kHybridBytes = 27;

Patterns hybrid_table_operands(Operands& draw) {
    Patterns row(1 + kHybridBytes);
    row[0] = draw.choice(kCarPrograms.size());
    for (std::size_t i = 1; i < row.size(); ++i) {
        row[i] = 1 + draw.choice(255);
    }
    return row;
}

Patterns hybrid_table_run(std::span<const std::uint32_t> row) {
    std::array<std::uint8_t, kHybridBytes> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = static_cast<std::uint8_t>(row[1 + i]);
    }
    const sim::exact::Hybrid h =
        sim::exact::hybrid_settings(table, sim::Behaviour::of(kCarPrograms[row[0]]));
    Patterns out{h.enabled, h.assist_gear_low, h.assist_gear_high, h.assist_gear_min};
    for (const F value : {h.front_power,
                          h.rear_power,
                          h.front_drive_torque,
                          h.rear_drive_torque,
                          h.front_regen_torque,
                          h.rear_regen_torque,
                          h.front_torque_scale,
                          h.capacity,
                          h.front_regen_power,
                          h.rear_regen_power,
                          h.charge_rpm,
                          h.charge_gain,
                          h.charge_share,
                          h.charge_power,
                          h.level_low,
                          h.level_high,
                          h.front_share_base,
                          h.front_split,
                          h.drive_lateral_actual,
                          h.drive_lateral_wanted,
                          h.drive_lateral_band,
                          h.regen_lateral_actual,
                          h.regen_lateral_wanted,
                          h.regen_lateral_band,
                          h.flow_scale}) {
        out.push_back(value.bits);
    }
    return out;
}

std::string describe_hybrid_table(std::size_t output) {
    return "setting " + std::to_string(output);
}

}  // namespace

const BitSite kCurves{"curves", describe_curve, curve_operands, curve_run, 16384};
const BitSite kCondition{"condition", describe_condition, condition_operands, condition_run, 8192};
const BitSite kHybridTable{"hybrid_table", describe_hybrid_table, hybrid_table_operands,
                           hybrid_table_run, 2048};

}  // namespace trov::test
