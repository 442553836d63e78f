#include "sim/program/table_defs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sim/program/builtin_tables.h"

// The checks by which a program's tables are found and kept to, at each of their limits: a built-in
// table, which passes them, with one value moved onto a limit or just past it.

namespace trov::sim::exact {
namespace {

using Table = ProgramData::Table;

struct Edit {
    Table table;
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
    bool passes;
};

std::vector<std::uint8_t> word(std::uint32_t value) {
    std::vector<std::uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

std::vector<std::uint8_t> real(float value) {
    std::vector<std::uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

std::vector<std::uint8_t> edited(const Edit& edit) {
    const ByteSpan builtin = zv3_table(edit.table, Program::ntsc_u);
    std::vector<std::uint8_t> bytes(builtin.begin(), builtin.end());
    std::copy(edit.bytes.begin(), edit.bytes.end(), bytes.begin() + edit.offset);
    return bytes;
}

/// The static block's count of points at byte 11, and points for counts up to 9: from byte 12 a
/// row that rises, from byte 20 one that never falls.
std::vector<std::uint8_t> static_points(std::uint8_t count) {
    std::vector<std::uint8_t> bytes(18);
    bytes[0] = count;
    for (std::uint8_t k = 0; k < 9; ++k) {
        bytes[1 + k] = static_cast<std::uint8_t>(10 + k);
    }
    for (std::uint8_t k = 0; k < 9; ++k) {
        bytes[9 + k] = static_cast<std::uint8_t>(18 + k);
    }
    return bytes;
}

TEST(TableDefs, EachCheckHoldsAtItsLimitsAndFailsPastThem) {
    const Edit edits[] = {
        // The static block has 2 to 8 points.
        {Table::static_physics, 11, static_points(1), false},
        {Table::static_physics, 11, static_points(2), true},
        {Table::static_physics, 11, static_points(8), true},
        {Table::static_physics, 11, static_points(9), false},
        // A line's fallbacks are lines 0 to 7 or the end.
        {Table::ai_line_fallback, 5, {7}, true},
        {Table::ai_line_fallback, 5, {8}, false},
        // A message's word is at most 0xFFFF.
        {Table::hud_messages, 4, word(0xFFFF), true},
        {Table::hud_messages, 4, word(0x10000), false},
        // The machine test's sectors lie from above 0 to below a million, in order, then a
        // negative end.
        {Table::machine_sectors, 0, real(0), false},
        {Table::machine_sectors, 0, real(1e-3f), true},
        {Table::machine_sectors, 0,
         real(read_f32(zv3_table(Table::machine_sectors, Program::ntsc_u), 4)), false},
        {Table::machine_sectors, 4,
         real(read_f32(zv3_table(Table::machine_sectors, Program::ntsc_u), 8)), false},
        {Table::machine_sectors, 8, real(999999.94f), true},
        {Table::machine_sectors, 8, real(1e6f), false},
        {Table::machine_sectors, 12, real(-0.0f), false},
        {Table::machine_sectors, 12, real(-1e-3f), true},
        // A tyre effect scale lies from 0 to 4.
        {Table::effect_scales, 0, real(0), true},
        {Table::effect_scales, 0, real(-1e-3f), false},
        {Table::effect_scales, 0, real(4), true},
        {Table::effect_scales, 0, real(4.0000005f), false},
    };
    for (const Edit& edit : edits) {
        const TableDef& def = kTableDefs[edit.table];
        EXPECT_EQ(def.check(edited(edit)), edit.passes)
            << def.text << " at " << edit.offset << ", " << int{edit.bytes[0]};
    }
}

/// Even a table edited on the disc keeps the static block's points from 1 to 8.
TEST(TableDefs, AnEditedStaticBlockKeepsOneToEightPoints) {
    for (const auto& [count, kept] : {std::pair{0, false}, {1, true}, {8, true}, {9, false}}) {
        const Edit edit{Table::static_physics, 11, static_points(static_cast<std::uint8_t>(count))};
        EXPECT_EQ(kTableDefs[Table::static_physics].limit(edited(edit)), kept) << count;
    }
}

}  // namespace
}  // namespace trov::sim::exact
