/*
 * Decodes the byte table behind the tyre noise, pitch and smoke effects, the rim effect and the
 * sound scales. `effect_tables` works on a clamped copy, so the caller's program stays as it was,
 * while `clamp_effect_block` applies the same limits in place. The clamping has to come first
 * because `effect_record` relies on four points per curve and on a ramp that starts well below 100
 * km/h. `share_points` runs last, since it compares finished records and their input flags.
 */
#include <algorithm>

#include "sim/build/constant_blocks.h"
#include "sim/build/table_view.h"

namespace trov::sim::exact {
namespace {

constexpr auto kEffectTable = ProgramData::Table::tyre_effect_block;

// The table starts with three blocks (noise, pitch, smoke) of four entries each.
constexpr std::uint32_t kBlocks = 3;
constexpr std::uint32_t kEntriesPerBlock = 4;
// The fourth entry of a block is clamped with the others but not turned into a record.
constexpr std::uint32_t kEntriesUsed = 3;
constexpr std::uint32_t kNoiseBlock = 0;
constexpr std::uint32_t kPitchBlock = 1;
constexpr std::uint32_t kPoints = 4;

/// Bytes of an entry. Each curve has its x values and then its y values.
namespace entry_at {
constexpr std::uint32_t kSidewaysInput = 0;
constexpr std::uint32_t kCounts = 1;
constexpr std::uint32_t kSideways = 4;
constexpr std::uint32_t kFalling = 12;
constexpr std::uint32_t kRising = 20;
constexpr std::uint32_t kScales = 28;
constexpr std::uint32_t kLengthwaysInput = 31;
constexpr std::uint32_t kBaseLevel = 32;
constexpr std::uint32_t kRampStart = 33;
constexpr std::uint32_t kRampLevel = 34;
}  // namespace entry_at

constexpr std::uint32_t kNeverZeroAt = 482;
constexpr std::uint32_t kSoundScalesAt = 508;
constexpr std::uint32_t kKerbsAt = 512;
// Pairs of offsets whose first byte is to be lower than the second. The last pair holds the two
// rim speeds, at `kKerbsAt + 1` and `kKerbsAt + 3`.
constexpr std::pair<std::uint32_t, std::uint32_t> kRisingPairs[] = {
    {489, 490}, {496, 497}, {503, 504}, {513, 515}};

// The units of the x values.
constexpr Paired kSidewaysSpeedUnit{0x3DE38E3A, 0x3DE38E37};    // 1/9 m/s
constexpr Paired kSlipAngleUnit{0x3B64C388, 0x3B64C385};        // 0.2 degrees
constexpr Paired kLengthwaysSpeedUnit{0x3D638E3A, 0x3D638E37};  // 1/18 m/s
constexpr Paired kSlipRatioUnit{0x3B808081, 0x3B808080};        // 1/255

constexpr Paired kRampUnit{0x42480001, 0x4247FFFF};  // 50 m/s
constexpr Paired kHundredKmh{0x41DE38E4, 0x41DE38E2};

// An entry takes 40 bytes: entry 2 of block 1 starts at 40 * (4 + 2) = 240.
constexpr std::uint32_t entry_offset(std::uint32_t block, std::uint32_t entry) {
    return 40 * (kEntriesPerBlock * block + entry);
}

void clamp_byte(ProgramData& program, std::uint32_t offset, std::uint8_t low, std::uint8_t high) {
    program.poke(kEffectTable, offset, std::clamp(program.b(kEffectTable, offset), low, high));
}

void clamp_entry(ProgramData& program, std::uint32_t block, std::uint32_t entry) {
    using namespace entry_at;
    const std::uint32_t base = entry_offset(block, entry);
    for (std::uint32_t curve = 0; curve < 3; ++curve) {
        program.poke(kEffectTable, base + kCounts + curve, kPoints);
    }
    // In km/h. `effect_record` divides by the distance from here to 100 km/h, which this keeps at
    // 50 km/h or more.
    clamp_byte(program, base + kRampStart, 0, 50);
    if (block == kNoiseBlock) {
        // A tyre that does not slip is silent.
        for (const std::uint32_t curve : {kSideways, kFalling, kRising}) {
            // The y values follow the four x values, so this is the level of the first point.
            program.poke(kEffectTable, base + curve + kPoints, 0);
        }
    } else if (block == kPitchBlock) {
        // The level is stored in hundredths, so the pitch stays between 0.5 and 2.
        clamp_byte(program, base + kBaseLevel, 50, 200);
    }
}

void make_rising(ProgramData& program, std::uint32_t first, std::uint32_t second) {
    const std::uint8_t low = program.b(kEffectTable, first);
    const std::uint8_t high = program.b(kEffectTable, second);
    if (low < high) {
        return;
    }
    // The second byte is normally the one that moves: 30 and 30 become 30 and 31. When the first
    // is already 255 there is no room above it, so it goes down instead: 255 and 200 become 199
    // and 200.
    if (low != 255) {
        program.poke(kEffectTable, second, low + 1);
    } else if (high != 0) {
        program.poke(kEffectTable, first, high - 1);
    }
}

// Takes the program by value, so the limits are applied to a copy.
ProgramData clamped(ProgramData program) {
    clamp_effect_block(program);
    return program;
}

/// Of an entry that has been clamped, so that each of its curves has `kPoints` points.
EffectRecord effect_record(const TableView& table, std::uint32_t base, const Behaviour& behaviour) {
    using namespace entry_at;
    const auto number = [&](std::uint32_t offset) { return table.number(base + offset); };
    const auto level = [&](std::uint32_t curve, std::uint32_t point) {
        // The curves lie 8 bytes apart and have one scale byte each, so the offsets 4, 12 and 20
        // select scales 0, 1 and 2.
        const std::uint32_t scale = kScales + (curve - kSideways) / (2 * kPoints);
        // 2550 is 255 * 10: the level is a fraction of 255 and the scale is in tenths. A level of
        // 255 with a scale of 10 gives 1.
        return number(curve + kPoints + point) * (number(scale) / F(2550));
    };
    const F sideways_unit =
        (table[base + kSidewaysInput] ? kSidewaysSpeedUnit : kSlipAngleUnit)(behaviour);
    const F lengthways_unit =
        (table[base + kLengthwaysInput] ? kLengthwaysSpeedUnit : kSlipRatioUnit)(behaviour);

    EffectRecord record;
    record.curve_a.n = kPoints;
    record.curve_b.n = 2 * kPoints;
    for (std::uint32_t i = 0; i < kPoints; ++i) {
        record.curve_a.x[i] = number(kSideways + i) * sideways_unit;
        record.curve_a.y[i] = level(kSideways, i);
        // The falling side is mirrored into entries 3 down to 0 with negative x, and the rising
        // side fills entries 4 to 7. If the stored points ascend, x ascends through the joined
        // curve.
        record.curve_b.x[kPoints - 1 - i] = -(number(kFalling + i) * lengthways_unit);
        record.curve_b.y[kPoints - 1 - i] = level(kFalling, i);
        record.curve_b.x[kPoints + i] = number(kRising + i) * lengthways_unit;
        record.curve_b.y[kPoints + i] = level(kRising, i);
    }

    // The ramp reaches its level at 100 km/h.
    const F ramp_start = number(kRampStart) * kOneKmh(behaviour);
    const F ramp_level = (number(kRampLevel) * kHundredth) * kRampUnit(behaviour);
    record.base_level = number(kBaseLevel) * kHundredth;
    record.ramp_start = ramp_start / kRampUnit(behaviour);
    // The ramp works on speed divided by 50 m/s, which is why `ramp_level` carries that unit as a
    // factor. Starting at 0 with a level of 1, the gain is about 50 / 27.78 = 1.8, and 100 km/h,
    // about 0.556 of the unit, gives 1 again.
    record.ramp_gain = ramp_level / (kHundredKmh(behaviour) - ramp_start);
    return record;
}

/// Marks the records whose curves have the points and read the input of the first block's of
/// their surface group.
void share_points(EffectTables& tables) {
    for (std::uint32_t i = 0; i < kBlocks * kEntriesUsed; ++i) {
        // Record 7 is compared with record 1, for example. The first three records are compared
        // with themselves.
        const std::uint32_t first = i % kEntriesUsed;
        const EffectRecord& record = tables.records[i];
        const EffectRecord& first_record = tables.records[first];
        // Equal x values are not enough, because the same numbers may measure different inputs.
        // The flags are compared as zero or non-zero, the way `effect_record` uses them to pick a
        // unit.
        tables.shares_a[i] = same_abscissas(record.curve_a, first_record.curve_a) &&
                             (tables.input_a[i] != 0) == (tables.input_a[first] != 0);
        tables.shares_b[i] = same_abscissas(record.curve_b, first_record.curve_b) &&
                             (tables.input_b[i] != 0) == (tables.input_b[first] != 0);
    }
}

}  // namespace

void clamp_effect_block(ProgramData& program) {
    for (std::uint32_t block = 0; block < kBlocks; ++block) {
        for (std::uint32_t entry = 0; entry < kEntriesPerBlock; ++entry) {
            clamp_entry(program, block, entry);
        }
    }
    for (const auto& [first, second] : kRisingPairs) {
        make_rising(program, first, second);
    }
    // Keeps the byte at 1 or more.
    clamp_byte(program, kNeverZeroAt, 1, 255);
}

EffectTables effect_tables(const ProgramData& program) {
    const ProgramData copy = clamped(program);
    const TableView table(copy, kEffectTable);
    const Behaviour& behaviour = program.behaviour;
    EffectTables tables;
    for (std::uint32_t i = 0; i < kBlocks * kEntriesUsed; ++i) {
        // Records are packed three to a block while the table has four entries to a block. Record
        // 4 is therefore entry 1 of block 1, at offset 200.
        const std::uint32_t base = entry_offset(i / kEntriesUsed, i % kEntriesUsed);
        tables.records[i] = effect_record(table, base, behaviour);
        tables.input_a[i] = table[base + entry_at::kSidewaysInput];
        tables.input_b[i] = table[base + entry_at::kLengthwaysInput];
    }
    // The rim values are five bytes in a row: an intensity, then a speed and a pitch for the low
    // end and for the high end. Speeds count in steps of 10 km/h, the others in tenths.
    tables.rim_intensity = table.number(kKerbsAt) * kTenth(behaviour);
    tables.rim_speed_lo = table.number(kKerbsAt + 1) * kTenKmh(behaviour);
    tables.rim_pitch_lo = table.number(kKerbsAt + 2) * kTenth(behaviour);
    tables.rim_speed_hi = table.number(kKerbsAt + 3) * kTenKmh(behaviour);
    tables.rim_pitch_hi = table.number(kKerbsAt + 4) * kTenth(behaviour);
    share_points(tables);
    return tables;
}

SoundScales sound_scales(const ProgramData& program) {
    // Clamping leaves these four bytes alone.
    const TableView table(program, kEffectTable);
    // The first three scales are in hundredths and the fourth is in tenths.
    return {table.number(kSoundScalesAt) / F(100), table.number(kSoundScalesAt + 1) / F(100),
            table.number(kSoundScalesAt + 2) / F(100), table.number(kSoundScalesAt + 3) / F(10)};
}

}  // namespace trov::sim::exact
