/*
 * Describes each table by its size, the shape its bytes must have and, for some, its distance from
 * another table. The search uses `check` to recognise a table from its bytes alone, and the looser
 * `limit` to reject an impossible address that code has formed. These tests read fixed offsets
 * without looking at the length, so they must be given the full size stated in the table's row.
 */
#include "sim/program/table_defs.h"

#include <algorithm>
#include <functional>

#include "core/ee/float.h"

namespace trov::sim::exact {
namespace {

using Table = ProgramData::Table;

// Bits 3 to 7, one for each program as in `release_bit`. The two masks below split them into 3 to
// 5 and 6 to 7.
constexpr ReleaseMask kVexlinReleases = 0xF8;
constexpr ReleaseMask kEarlyVexlinReleases = 0x38;
constexpr ReleaseMask kLateVexlinReleases = 0xC0;

// Both bounds are inclusive, and an empty span passes.
bool all_within(ByteSpan bytes, unsigned low, unsigned high) {
    return std::ranges::all_of(bytes, [=](unsigned byte) { return byte >= low && byte <= high; });
}

bool all_zero(ByteSpan bytes) {
    return all_within(bytes, 0, 0);
}

bool never_falls(ByteSpan bytes) {
    return std::ranges::is_sorted(bytes);
}

// Looks for a neighbouring pair whose left byte is not smaller, so 3, 5, 5 fails here although it
// passes `never_falls`.
bool always_rises(ByteSpan bytes) {
    return std::ranges::adjacent_find(bytes, std::greater_equal{}) == bytes.end();
}

bool all_different(ByteSpan bytes) {
    const auto unique = [=](std::uint8_t byte) { return std::ranges::count(bytes, byte) == 1; };
    return std::ranges::all_of(bytes, unique);
}

// The length must be a multiple of 4, or the last read would run past the end.
bool words_at_most(ByteSpan bytes, std::uint32_t largest) {
    for (std::size_t offset = 0; offset < bytes.size(); offset += 4) {
        if (read_u32(bytes, offset) > largest) {
            return false;
        }
    }
    return true;
}

// Each 8-byte record is a message number, counting up from `first`, and a word that must fit in 16
// bits.
bool numbered_messages(ByteSpan bytes, std::uint32_t first) {
    for (std::uint32_t i = 0; i < bytes.size() / 8; ++i) {
        if (read_u32(bytes, 8 * i) != first + i || read_u32(bytes, 8 * i + 4) > 0xFFFF) {
            return false;
        }
    }
    return true;
}

// Accepts a single point, which `check_static` does not: an address formed by code needs less
// proof than one found by scanning.
bool limit_static(ByteSpan bytes) {
    return bytes[11] >= 1 && bytes[11] <= 8;
}

// Byte 11 counts the points of two rows with room for 8 each, at 12 and 20. With a count of 3,
// bytes 12 to 14 must rise and bytes 20 to 22 must not fall. The count is bounded before it sizes
// a subspan.
bool check_static(ByteSpan bytes) {
    const std::size_t points = bytes[11];
    return bytes[0] != 0 && points >= 2 && points <= 8 && always_rises(bytes.subspan(12, points)) &&
           never_falls(bytes.subspan(20, points));
}

// The twelve 40-byte records cover the first 480 of the table's 528 bytes; the rest is not
// examined.
bool check_effects(ByteSpan bytes) {
    for (std::size_t i = 0; i < 12; ++i) {
        const ByteSpan record = bytes.subspan(40 * i, 40);
        if (!all_within(record.subspan(1, 3), 1, 4) || !never_falls(record.subspan(4, 4)) ||
            !never_falls(record.subspan(12, 4)) || !never_falls(record.subspan(20, 4))) {
            return false;
        }
    }
    return true;
}

bool check_controller(ByteSpan bytes) {
    return all_within(bytes.first(4), 1, 255);
}

// A run of zeros would satisfy the range test wherever it occurs in the data, so it is refused
// separately.
bool check_classes(ByteSpan bytes) {
    return all_within(bytes, 0, 2) && !all_zero(bytes);
}

bool check_soft(ByteSpan bytes) {
    return words_at_most(bytes, 1) && !all_zero(bytes);
}

// Three sets of 32 bytes: the first three bytes of each are 1 to 100 and its last twelve are zero.
bool check_driver_sets(ByteSpan bytes) {
    return std::ranges::all_of(std::array{0u, 32u, 64u}, [=](std::size_t set) {
        return all_within(bytes.subspan(set, 3), 1, 100) && all_zero(bytes.subspan(set + 20, 12));
    });
}

// A row is either unused, starting with 255, or starts with its own number and has a 255 among its
// first four bytes. Row 3 may begin 3, 5, 255 but not 3, 5, 1, 0.
bool check_line_fallback(ByteSpan bytes) {
    constexpr std::uint8_t kEnd = 255;
    for (std::size_t line = 0; line < 8; ++line) {
        const ByteSpan row = bytes.subspan(6 * line, 6);
        const bool ends_early = std::ranges::count(row.first(4), kEnd) != 0;
        if (row[0] != kEnd && (row[0] != line || !ends_early)) {
            return false;
        }
    }
    return std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte < 8 || byte == kEnd; });
}

bool check_initial_lines(ByteSpan bytes) {
    // Words no larger than 7 keep their whole value in the low byte, so comparing bytes 0, 4 and 8
    // compares the words.
    return words_at_most(bytes, 7) && all_different(std::array{bytes[0], bytes[4], bytes[8]});
}

// Eight different values from 0 to 7 can only be a permutation of them.
bool check_line_order(ByteSpan bytes) {
    return all_within(bytes, 0, 7) && all_different(bytes);
}

bool check_gear_kinds(ByteSpan bytes) {
    return words_at_most(bytes, 255) && !all_zero(bytes);
}

bool check_curve_b(ByteSpan bytes) {
    return bytes[0] == 0 && bytes[5] == 255 && always_rises(bytes.first(6)) &&
           all_zero(bytes.subspan(6, 2));
}

// The second curve, 16 bytes on, is the spec tyre curve B table itself, so this table's 30 bytes
// include that one's 14.
bool check_spec_curves(ByteSpan bytes) {
    return check_curve_b(bytes) && check_curve_b(bytes.subspan(16));
}

bool check_lsd_types(ByteSpan bytes) {
    return all_within(bytes, 'a', 'z') && all_different(bytes);
}

bool check_messages(ByteSpan bytes) {
    return numbered_messages(bytes, 0);
}

bool check_pod_messages(ByteSpan bytes) {
    return numbered_messages(bytes, 16);
}

bool check_machine_sectors(ByteSpan bytes) {
    // Comparisons with NaN are false, so the chain rejects it, and the bound on c rules out
    // infinity for a, b and c. Minus infinity would pass d < 0, hence the exponent test.
    const auto [a, b, c, d] = read_le<std::array<float, 4>>(bytes, 0);
    const bool d_finite = ee::exponent_of(read_u32(bytes, 12)) != 255;
    return 0 < a && a < b && b < c && c < 1000000 && d < 0 && d_finite;
}

bool check_stick_curve(ByteSpan bytes) {
    if (bytes[0] != 0 || bytes[255] != 255 || !never_falls(bytes)) {
        return false;
    }
    // The curve must be symmetric about its middle, give or take the rounding of one step. A
    // straight line, where byte i equals i, sums to 255 in every pair.
    for (std::size_t i = 0; i < 128; ++i) {
        const int mirrored_sum = bytes[i] + bytes[255 - i];
        if (mirrored_sum != 255 && mirrored_sum != 256) {
            return false;
        }
    }
    return true;
}

// An all-zero table passes here but not in `check_effect_kinds`, so it can be accepted where code
// points to it but never found by scanning.
bool limit_effect_kinds(ByteSpan bytes) {
    return words_at_most(bytes, 15);
}

bool check_effect_kinds(ByteSpan bytes) {
    return limit_effect_kinds(bytes) && !all_zero(bytes);
}

bool check_effect_scales(ByteSpan bytes) {
    const auto scales = read_le<std::array<float, 8>>(bytes, 0);
    const auto sane = [](float scale) { return scale >= 0 && scale <= 4; };
    return std::ranges::all_of(scales, sane) && !all_zero(bytes);
}

}  // namespace

// Rows are indexed by `Table` value and must keep that order. A row without a check cannot be
// found by its content. The two curve tables point at each other, 16 bytes apart, so either one
// can locate the other. The pod race's messages directly follow the 128 bytes of HUD messages and
// continue their numbering at 16.
constinit const ProgramData::PerTable<TableDef> kTableDefs = {{{
    {"the static physics block", 288, check_static, limit_static},
    {"the tyre effect block", 528, check_effects},
    {"the controller settings", 72, check_controller},
    {"the surface classes", 16, check_classes},
    {"the soft materials", 64, check_soft},
    {"the AI driver parameter sets", 96, check_driver_sets},
    {"the AI line fallback table", 48, check_line_fallback},
    {"the AI initial line candidates", 12, check_initial_lines},
    {"the AI line loading order", 8, check_line_order},
    {"the gear kind table", 352, check_gear_kinds},
    {"the spec lock curve default", 30, check_spec_curves, nullptr, Table::spec_tyre_curve_b, -16},
    {"the spec tyre curve B default", 14, check_curve_b, nullptr, Table::spec_lock_curve, 16},
    {"the spec surface classes", 16, check_classes},
    {"the differential type letters", 8, check_lsd_types},
    {"the HUD messages", 128, check_messages},
    {"the machine test sectors", 16, check_machine_sectors},
    {"the stick response curve", 256, check_stick_curve},
    {"the tyre effect kinds", 64, check_effect_kinds, limit_effect_kinds},
    {"the tyre effect scales", 32, check_effect_scales},
    {"the tyre effect parameters", 88},
    {.text = "the special cars' labels", .size = 128, .releases = kVexlinReleases},
    {.text = "the AWD system 3 settings", .size = 20, .releases = kVexlinReleases},
    {.text = "special car 1's mood tables", .size = 48, .releases = kVexlinReleases},
    {.text = "the stepless gearbox settings", .size = 16, .releases = kVexlinReleases},
    {.text = "the stop zone and ASCC switches", .size = 6, .releases = kVexlinReleases},
    {.text = "special kind 7's ride settings", .size = 8, .releases = kLateVexlinReleases},
    {.text = "the single race's flying start grid", .size = 21, .releases = kEarlyVexlinReleases},
    {.text = "the layout 7 system's settings", .size = 27, .releases = kVexlinReleases},
    {"the pod race's HUD messages", 16, check_pod_messages, nullptr, Table::hud_messages, 128,
     kVexlinReleases},
}}};

}  // namespace trov::sim::exact
