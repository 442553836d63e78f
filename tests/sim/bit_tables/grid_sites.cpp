// The grid made beyond a course's own slots, for a field larger than its grid: how far back each
// further slot lies and where across the road it wants to stand. A race makes it once, for a few
// slots of one course; here the course's slots and the road lie anywhere.

#include <array>
#include <string>

#include "sim/race/start/grid_pattern.h"
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

using ee::F;
using sim::exact::Across;
using sim::exact::GridPattern;

namespace {

constexpr int kMostSlots = 6;
constexpr int kMostMade = 26;

/// The operands of a row, in this order; each course slot takes `kSlotOperands`.
enum Operand : std::size_t {
    lap_length,
    slot_count,
    made,
    drawn_step,
    road_left,
    road_right,
    first_slot,
};

enum SlotOperand : std::size_t {
    slot_distance,
    slot_offset,
    slot_left,
    slot_right,
    kSlotOperands,
};

constexpr std::size_t kOperands = first_slot + kMostSlots * kSlotOperands;

Across road_between(F left, F right) {
    Across road;
    road.left = left;
    road.right = right;
    return road;
}

/// How a row's slots lie.
enum class Spacing {
    drawn,  ///< anywhere, now and then one just past the line, which counts from a lap back
    even,   ///< a whole number of metres apart, rows at the shortest or longest pitch or between
    lap,    ///< evenly, with the made slot exactly at the margin a lap back
};

Spacing spacing_of(Operands& draw) {
    const std::uint32_t kind = draw.choice(8);
    return kind < 6 ? Spacing::drawn : (kind == 6 ? Spacing::even : Spacing::lap);
}

/// A pitch between rows: the shortest or longest that counts, a whole number between, or one
/// that does not count.
double whole_pitch(Operands& draw) {
    const std::uint32_t kind = draw.choice(4);
    if (kind == 0) {
        return 4;
    }
    return kind == 1 ? 60 : 2 * (1 + draw.choice(35));
}

/// The road across a course's slot: mostly wide, now and then a metre wide exactly, the narrowest
/// whose share across is measured, or narrower.
Across slot_road(Operands& draw) {
    const std::uint32_t kind = draw.choice(8);
    if (kind > 1) {
        // Drawn one after the other: the order of a call's arguments is the compiler's to choose.
        const F right = draw.between(3, 9);
        const F left = -draw.between(3, 9);
        return road_between(left, right);
    }
    const F left = -F(static_cast<int>(draw.choice(8))) * ee::kHalf;
    return road_between(left, left + (kind == 0 ? ee::kOne : ee::kHalf));
}

void draw_slots(Operands& draw, Spacing spacing, F lap, Patterns& row) {
    const bool even = spacing != Spacing::drawn;
    const double pitch = even ? whole_pitch(draw) : 0;
    double distance = -static_cast<double>(draw.choice(13));
    if (!even) {
        distance = draw.choice(8) == 0 ? ee::to_host(lap) - ee::to_host(draw.between(1, 10))
                                       : -ee::to_host(draw.between(0, 12));
    }
    for (std::size_t slot = 0; slot < kMostSlots; ++slot) {
        const std::size_t at = first_slot + slot * kSlotOperands;
        row[at + slot_distance] = ee::from_host(static_cast<float>(distance)).bits;
        row[at + slot_offset] = draw.either_sign(0.2, 5).bits;
        const Across road = slot_road(draw);
        row[at + slot_left] = road.left.bits;
        row[at + slot_right] = road.right.bits;
        if (even) {
            distance -= pitch / 2;
        } else {
            const double drawn =
                draw.choice(6) == 0 ? draw.choice(2) * 70.0 + 1 : 4 + draw.choice(56);
            distance -= drawn * ee::to_host(draw.between(0.5, 1));
        }
    }
}

Patterns operands(Operands& draw) {
    Patterns row(kOperands);
    const Spacing spacing = spacing_of(draw);
    const F lap = draw.between(600, 6000);
    row[lap_length] = lap.bits;
    row[slot_count] = 1 + draw.choice(kMostSlots);
    row[made] = draw.choice(kMostMade);
    row[drawn_step] = draw.between(3, 8).bits;
    row[road_left] = (-draw.between(2.5, 10)).bits;
    row[road_right] = draw.between(2.5, 10).bits;
    draw_slots(draw, spacing, lap, row);
    if (spacing == Spacing::lap) {
        // The lap's length puts the made slot, at a whole step, exactly at the margin.
        const double step = 3 + draw.choice(6);
        const std::size_t last = first_slot + (row[slot_count] - 1) * kSlotOperands;
        const double back = ee::to_host(ee::bits(row[last + slot_distance]));
        const double distance = back - (row[made] + 1) * step;
        row[drawn_step] = ee::from_host(static_cast<float>(step)).bits;
        row[lap_length] = ee::from_host(static_cast<float>(30 - distance)).bits;
    }
    return row;
}

GridPattern pattern_of(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    GridPattern pattern(at(lap_length));
    for (std::uint32_t slot = 0; slot < row[slot_count]; ++slot) {
        const std::size_t first = first_slot + slot * kSlotOperands;
        pattern.add(at(first + slot_distance), at(first + slot_offset),
                    road_between(at(first + slot_left), at(first + slot_right)));
    }
    return pattern;
}

/// Whether the slot lies within the lap, and where.
void take_distance(std::optional<F> distance, Patterns& out) {
    out.push_back(distance ? 1 : 0);
    out.push_back(distance ? distance->bits : 0);
}

Patterns run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    const GridPattern pattern = pattern_of(row);
    const int slot = static_cast<int>(row[slot_count] + row[made]);
    const F step = pattern.step();
    Patterns out{step.bits};
    take_distance(pattern.distance_of(slot, step), out);
    take_distance(pattern.distance_of(slot, at(drawn_step)), out);
    out.push_back(pattern.wanted_offset(slot, road_between(at(road_left), at(road_right))).bits);
    return out;
}

std::string describe(std::size_t output) {
    constexpr std::array<std::string_view, 6> kOutputs{
        "the step",
        "whether the slot lies within the lap, at the step",
        "the slot's distance at the step",
        "whether the slot lies within the lap, at the drawn step",
        "the slot's distance at the drawn step",
        "the offset the slot wants"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kMadeGrid{"made_grid", describe, operands, run, 32768};

}  // namespace trov::test
