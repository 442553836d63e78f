/*
 * Turns a program's raw byte tables into the constant blocks that the car simulation computes
 * with. Most of the functions open a view of one table, scale its bytes to floats and return a
 * block by value, so they share no state and need no order among themselves. The static physics
 * block feeds several of them. Tables tested with `present()` are optional and give a default
 * block when absent. Factors that take `program.behaviour` can depend on the program, so one byte
 * need not give the same float for two programs.
 */
#include <algorithm>
#include <stdexcept>

#include "core/text/strings.h"
#include "sim/build/constant_blocks.h"
#include "sim/build/table_view.h"
#include "sim/car/tables/condition.h"
#include "sim/car/tables/hybrid_settings.h"
#include "sim/car/tyre/slip.h"

namespace trov::sim::exact {
namespace {

using ProgramTable = ProgramData::Table;

// 0.01 has no exact binary form, so dividing by this and multiplying by `kHundredth` can differ in
// the last bit. Both forms occur below, and swapping one for the other can change a result.
constexpr F kHundred{100};

/// Where the static physics block keeps things.
namespace at {
constexpr std::uint32_t kAirDensity = 0;
constexpr std::uint32_t kSlipstreamAir = 1;
constexpr std::uint32_t kSlipstreamTimes = 5;
constexpr std::uint32_t kRollingPoints = 11;
constexpr std::uint32_t kRollingSpeeds = 12;
constexpr std::uint32_t kRollingValues = 20;
constexpr std::uint32_t kBumpHeights = 28;
// Two bytes for each surface, unlike the single bytes of its neighbours, so the entries run from
// 44 up to the bump lengths at 76.
constexpr std::uint32_t kSurfaceRolling = 44;
constexpr std::uint32_t kBumpLengths = 76;
constexpr std::uint32_t kBumpSpeedScaled = 92;
constexpr std::uint32_t kBumpWaveKinds = 108;
constexpr std::uint32_t kBrakeHeat = 124;
constexpr std::uint32_t kSlipGains = 132;
constexpr std::uint32_t kCondition = 160;
constexpr std::uint32_t kOversteer = 173;
constexpr std::uint32_t kDirtBrakes = 181;
}  // namespace at

TableView physics_table(const ProgramData& program) {
    return {program, ProgramTable::static_physics};
}

void read_rolling_resistance(const ProgramData& program, Statics& block) {
    const TableView table = physics_table(program);
    const int points = table[at::kRollingPoints];
    // There is room for eight speeds (bytes 12 to 19) and eight values (20 to 27). A ninth speed
    // would be read out of the values, and a count of zero would leave no curve, so both are
    // refused.
    if (points < 1 || points > 8) {
        throw std::runtime_error(
            strprintf("static physics block: %d rolling-resistance points (1..8)", points));
    }
    block.roll_count = static_cast<std::int16_t>(points);
    for (int i = 0; i < points; ++i) {
        // Speeds are stored halved so that a byte reaches 510 km/h: a stored 50 stands for 100
        // km/h before the unit conversion.
        block.roll_speed[i] = F(2 * table[at::kRollingSpeeds + i]) * kOneKmh(program.behaviour);
        block.roll_coef[i] = table.number(at::kRollingValues + i) * kThousandth(program.behaviour);
    }
    PerSurface<std::int16_t> percentages;
    table.read(at::kSurfaceRolling, percentages);
    for (int surface = 0; surface < kSurfaceClasses; ++surface) {
        // Percent to factor: a stored 150 makes the surface roll at 1.5.
        block.surface_roll[surface] = F(percentages[surface]) * kHundredth;
    }
}

Awd3 awd3_settings(const ProgramData& program) {
    const TableView table(program, ProgramTable::awd3_settings);
    if (!table.present()) {
        return {};
    }
    return {
        .fade_start = table.number(8) / kHundred,
        .fade_floor = table.number(16) / kHundred,
        .overrun_free = table[2],
    };
}

Stepless stepless_settings(const ProgramData& program) {
    const TableView table(program, ProgramTable::stepless_settings);
    if (!table.present()) {
        return {};
    }
    return {
        .rate_open = table.number(0) * kHundredth,
        .rate_closed = table.number(1) * kHundredth,
        .rate_falling = table.number(12) * kHundredth,
        .rate_rising = table.number(13) * kHundredth,
    };
}

AsccSwitches ascc_switches(const ProgramData& program) {
    const TableView table(program, ProgramTable::stop_zone_switches);
    // Both the table and the rule are needed. Otherwise `has_switches` and the rest keep their
    // defaults, which `keep_aids` also relies on when it reads `e_uncounted` from here.
    if (!table.present() || !program.behaviour.vexlin(Rule::ascc)) {
        return {};
    }
    return {
        .has_switches = 1,
        .understeer_counts = table[3],
        .c_on_throttle = table[4],
        .e_uncounted = table[5],
    };
}

}  // namespace

Statics statics(const ProgramData& program) {
    const TableView table = physics_table(program);
    Statics block;
    // This goes first and throws on a bad point count, so no half-filled block ever reaches the
    // caller.
    read_rolling_resistance(program, block);
    table.read(at::kSlipGains, block.slip_fade_kmh);
    table.read(at::kSlipGains + 2, block.slip_gain_mode);
    table.read(at::kSlipGains + 4, block.slip_gain_base);
    table.read(at::kSlipGains + 6, block.slip_gain_kmh);
    // Works from the slip fields of the block itself, so it has to follow the four reads above.
    derive_slip_speeds(block);
    block.awd = awd3_settings(program);
    block.stepless = stepless_settings(program);
    block.hybrid = hybrid_settings(program);
    return block;
}

SurfaceBumps surface_bumps(const ProgramData& program) {
    const TableView table = physics_table(program);
    // This routine has the rounded constants in every release.
    const F turn = kFullTurn(false);
    const F tenth = kTenth(false);
    SurfaceBumps bumps;
    for (int i = 0; i < kSurfaceClasses; ++i) {
        bumps.amplitude[i] = table.number(at::kBumpHeights + i) * kThousandth(program.behaviour);
        // Wave lengths are stored in tenths, and the result is the angle covered per unit of
        // distance: a stored 50 is a length of 5, which gives a full turn divided by 5.
        bumps.frequency[i] = turn / (table.number(at::kBumpLengths + i) * tenth);
    }
    table.read(at::kBumpSpeedScaled, bumps.speed_scaled);
    table.read(at::kBumpWaveKinds, bumps.wave_kind);
    TableView(program, ProgramTable::soft_materials).read(0, bumps.soft);
    return bumps;
}

Slipstream slipstream(const ProgramData& program) {
    const TableView table = physics_table(program);
    const auto share = [&](std::uint32_t offset) {
        // The stored air value is relative to the normal density: 150 against a density of 200
        // gives 0.75. A density of zero gives a factor of zero instead of a division by zero.
        const F air = table.number(at::kAirDensity);
        return is_zero(air) ? kZero : table.number(offset) / air;
    };
    const auto rate = [&](std::uint32_t offset, F fallback) {
        // The byte is a time in tenths and the result its reciprocal: 20 is a time of 2 and gives
        // a rate of 0.5. Zero selects the fallback, so the default rise of 1 equals a stored 10
        // and the default fall of a quarter equals a stored 40.
        return table[offset] == 0 ? fallback : F(10) / table.number(offset);
    };
    return {
        .drag_factor = share(at::kSlipstreamAir),
        .downforce_factor = share(at::kSlipstreamAir + 1),
        .rise_rate = rate(at::kSlipstreamTimes, kOne),
        .fall_rate = rate(at::kSlipstreamTimes + 1, kQuarter),
    };
}

Condition condition(const ProgramData& program) {
    // The array's size sets how many bytes are read, here 160 to 168.
    std::array<std::uint8_t, 9> record;
    physics_table(program).read(at::kCondition, record);
    return condition_params(record, program.behaviour.late(Rule::soft_doubles));
}

AidInputs aid_tunables(const ProgramData& program, std::uint8_t course_category) {
    const TableView table = physics_table(program);
    // The tunables are passed on as raw bytes, without scaling. The category is only carried along
    // and does not affect the switches.
    return {
        .course_category = course_category,
        .slip_angle_slow = table[at::kOversteer],
        .slip_angle_fast = table[at::kOversteer + 1],
        .oversteer_gain_slow = table[at::kOversteer + 2],
        .oversteer_gain_fast = table[at::kOversteer + 3],
        .dirt_full_steer = table[at::kDirtBrakes],
        .dirt_front_cut = table[at::kDirtBrakes + 1],
        .dirt_rear_cut = table[at::kDirtBrakes + 2],
        .switches = ascc_switches(program),
    };
}

BrakeHeatConsts brake_heat_consts(const ProgramData& program) {
    const TableView table = physics_table(program);
    const Behaviour& behaviour = program.behaviour;
    // Both values end up in a divisor, so a stored zero is raised to one.
    const F capacity = max(table.number(at::kBrakeHeat), kOne);
    const F cooling_time = max(table.number(at::kBrakeHeat + 1), kOne);
    // In `cool_gain` the time is in tenths and is then multiplied by 100: a stored 50 becomes 5,
    // then 500, and gives a gain of 0.002.
    return {
        .heat_gain = kOne / (capacity * kTonneForce(behaviour)),
        .cool_gain = kOne / ((cooling_time * kTenth(behaviour)) * kHundred),
        .cool_speed = table.number(at::kBrakeHeat + 2) * kOneKmh(behaviour),
        .cool_offset = table.number(at::kBrakeHeat + 3) * kHundredth,
    };
}

Kind7Ride kind7_ride(const ProgramData& program) {
    const TableView table(program, ProgramTable::kind7_ride);
    // Byte 0 is an on switch, so a table can be there and still leave the feature off, with
    // `present` at its default.
    if (!table.present() || table[0] == 0) {
        return {};
    }
    const Behaviour& behaviour = program.behaviour;
    return {
        .present = 1,
        .engage_span = table.number(1) * kThousandth(behaviour),
        .engage_force = table.number(2) / kHundred,
        .axle_div = {table.number(3) / kHundred, table.number(4) / kHundred},
        .drop = table.number(5) * kThousandth(behaviour),
        .drop_start = table.number(6) * kOneKmh(behaviour),
        .drop_full = table.number(7) * kOneKmh(behaviour),
    };
}

}  // namespace trov::sim::exact
