/*
 * Parses the disc's table of kanji codes into two hash maps, one for each direction, and converts
 * between Big5 and the codes of Traditional Chinese discs. The conversion needs no table: both
 * encodings number their characters row by row, so a code becomes an index and the index is split
 * again by the other row length, 94 or 157.
 */
#include "text/jis_table.h"

namespace trov::text {
namespace {

constexpr std::size_t kRangeSize = 4;

/// A Big5 row has 63 trail bytes from 0x40 and then 94 from 0xA1.
constexpr unsigned kBig5FirstLead = 0xA1;
constexpr unsigned kBig5RowLength = 157;
constexpr unsigned kBig5LowTrails = 63;
constexpr unsigned kBig5LowTrail = 0x40;
constexpr unsigned kBig5HighTrail = 0xA1;

}  // namespace

JisTable JisTable::parse(ByteSpan data) {
    if (!has_magic(data, "UTBL")) {
        throw FormatError("not a UTBL table");
    }
    const std::size_t range_count = read_u16(data, 4);
    const std::size_t slot_total = read_u16(data, 6);
    const std::uint64_t ranges = read_u32(data, 8);
    const std::uint64_t slots = read_u32(data, 12);

    JisTable table;
    for (std::size_t i = 0; i < range_count; ++i) {
        const std::uint64_t range = ranges + kRangeSize * i;
        unsigned cell = read_u8(data, range);
        const unsigned row = read_u8(data, range + 1);
        std::size_t slot = read_u16(data, range + 2);
        // A range does not store its length; it ends where the next one's slots begin. With first
        // slots 0 and 10, the first range has slots 0 to 9.
        const std::size_t end =
            i + 1 < range_count ? read_u16(data, range + kRangeSize + 2) : slot_total;
        for (; is_jis_byte(row) && slot < end && cell < kFirstJisByte + kJisSide; ++slot, ++cell) {
            const auto code = static_cast<std::uint16_t>(row << 8 | cell);
            // A zero slot is a hole in the range: its cell is passed over but gets no entry.
            if (const char32_t character = read_u16(data, slots + 2 * slot)) {
                table.to_unicode_[code] = character;
                table.from_unicode_.emplace(character, code);
            }
        }
    }
    return table;
}

char32_t JisTable::to_unicode(std::uint16_t code) const {
    const auto found = to_unicode_.find(code);
    return found == to_unicode_.end() ? 0 : found->second;
}

std::uint16_t JisTable::from_unicode(char32_t character) const {
    const auto found = from_unicode_.find(character);
    return found == from_unicode_.end() ? 0 : found->second;
}

// For example, 0x2221 has index 94, which is column 94 of the first Big5 row. That is past the 63
// low trails, so the trail is 0xA1 + 94 - 63 and the result 0xA1C0.
std::uint16_t tw_code_to_big5(std::uint16_t code) {
    if (!is_jis_code(code)) {
        return 0;
    }
    const unsigned lead = kBig5FirstLead + jis_index(code) / kBig5RowLength;
    const unsigned column = jis_index(code) % kBig5RowLength;
    const unsigned trail =
        column < kBig5LowTrails ? kBig5LowTrail + column : kBig5HighTrail + column - kBig5LowTrails;
    return static_cast<std::uint16_t>(lead << 8 | trail);
}

std::uint16_t big5_to_tw_code(std::uint16_t big5) {
    const unsigned lead = big5 >> 8;
    const unsigned trail = big5 & 0xFF;
    const bool low = trail >= kBig5LowTrail && trail < kBig5LowTrail + kBig5LowTrails;
    const bool high = trail >= kBig5HighTrail && trail != 0xFF;
    if (lead < kBig5FirstLead || !(low || high)) {
        return 0;
    }
    const unsigned column = low ? trail - kBig5LowTrail : trail - kBig5HighTrail + kBig5LowTrails;
    const unsigned index = (lead - kBig5FirstLead) * kBig5RowLength + column;
    // Big5 has more places than the grid's 8836. The last that fits is 0xD96B, with index 56 * 157
    // + 43 = 8835.
    if (index >= kJisSide * kJisSide) {
        return 0;
    }
    return static_cast<std::uint16_t>((index / kJisSide + kFirstJisByte) << 8 |
                                      (index % kJisSide + kFirstJisByte));
}

}  // namespace trov::text
