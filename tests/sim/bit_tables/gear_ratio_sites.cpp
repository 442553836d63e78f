// The gear slider's ratios, which the game works out in the console's arithmetic and a race then
// drives on: any count of gears, tyres of every size and none, each kind of drive, and top speeds
// and final drives across the slider's range and past its ends. The ratios are cut to whole
// thousandths, so only a row near a cut shows a constant's last bit: the site takes many rows.

#include <array>
#include <string>

#include "sim/spec/gear_generator.h"
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

namespace {

enum GearOperand : std::size_t {
    gears,
    rev_limit,
    final_ratio,
    tire_rim,
    tire_width,
    tire_aspect,
    auto_level,
    drive_type,
    drive_system,
    kGearOperands,
};

/// Left in the entries past the gear count, which the generator must not touch.
constexpr std::uint32_t kUntouched = 0x5A5A;
constexpr std::array<std::uint32_t, 3> kDriveSystems{0, 1, 254};

/// Mostly `usual` plus up to `spread`, one in eight anywhere below `any`.
std::uint32_t figure(Operands& draw, std::uint32_t usual, std::uint32_t spread, std::uint32_t any) {
    return draw.choice(8) == 0 ? draw.choice(any) : usual + draw.choice(spread);
}

Patterns gear_operands(Operands& draw) {
    Patterns row(kGearOperands);
    row[gears] = figure(draw, 4, 4, 10);
    row[rev_limit] = figure(draw, 50, 70, 400);
    row[final_ratio] = figure(draw, 2500, 3500, 65536);
    row[tire_rim] = figure(draw, 13, 8, 30);
    row[tire_width] = draw.choice(8) == 0 ? 0 : figure(draw, 30, 40, 100);
    row[tire_aspect] = figure(draw, 5, 10, 20);
    row[auto_level] = figure(draw, 15, 26, 60);
    row[drive_type] = draw.choice(5);
    row[drive_system] = kDriveSystems[draw.choice(kDriveSystems.size())];
    return row;
}

std::int32_t operand(std::span<const std::uint32_t> row, GearOperand which) {
    return static_cast<std::int32_t>(row[which]);
}

Patterns gear_run(std::span<const std::uint32_t> row) {
    const sim::GearGenerator car{
        .gears = operand(row, gears),
        .rev_limit = operand(row, rev_limit),
        .tire_rim = operand(row, tire_rim),
        .tire_width = operand(row, tire_width),
        .tire_aspect = operand(row, tire_aspect),
        .drive_type = operand(row, drive_type),
        .drive_system = operand(row, drive_system),
        .valid = true,
    };
    sim::GearRatios ratios;
    ratios.fill(static_cast<std::int16_t>(kUntouched));
    sim::generate_gear_ratios(car, operand(row, final_ratio), operand(row, auto_level), ratios);
    Patterns out;
    for (const std::int16_t ratio : ratios) {
        out.push_back(static_cast<std::uint16_t>(ratio));
    }
    return out;
}

std::string describe_gear(std::size_t output) {
    return output == 0 ? "reverse's ratio" : "gear " + std::to_string(output) + "'s ratio";
}

}  // namespace

const BitSite kGearRatios{"gear_ratios", describe_gear, gear_operands, gear_run, 16384};

}  // namespace trov::test
