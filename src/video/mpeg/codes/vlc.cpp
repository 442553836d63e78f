/*
 * Expands codes written as text into lookup tables, so that a reader finds a code by peeking a
 * fixed number of bits instead of walking a tree. Each code is parsed into its bits and length,
 * then copied into every slot whose index begins with it. Slots that no code claims keep length 0,
 * which marks invalid input. A length that is already set reveals two overlapping codes, so a
 * table must start out empty.
 */
#include "video/mpeg/codes/vlc.h"

#include <stdexcept>
#include <string>

namespace trov::video {
namespace {

struct Pattern {
    std::uint32_t bits = 0;
    int length = 0;
    bool signed_code = false;
};

Pattern parse_pattern(std::string_view text) {
    Pattern pattern;
    for (const char c : text) {
        if (c == '0' || c == '1') {
            pattern.bits = (pattern.bits << 1) | static_cast<std::uint32_t>(c - '0');
            ++pattern.length;
        } else if (c == 's') {
            pattern.signed_code = true;
        }
    }
    return pattern;
}

void fill_code(VlcTable& table, std::uint32_t bits, int length, int value) {
    if (length > table.bits) {
        throw std::logic_error("VLC code longer than table");
    }
    // The bits after the code may be anything, so it owns 2^spare neighbouring slots. In a 3-bit
    // table the code 01 has one spare bit and fills slots 2 and 3.
    const int spare = table.bits - length;
    const std::uint32_t first = bits << spare;
    for (std::uint32_t i = 0; i < (1u << spare); ++i) {
        VlcEntry& entry = table.entries[first + i];
        if (entry.length != 0) {
            throw std::logic_error("overlapping VLC codes");
        }
        entry = {static_cast<std::int16_t>(value), static_cast<std::uint8_t>(length)};
    }
}

void fill_dct_range(DctTable& table, std::size_t base, int index_bits, const Pattern& pattern,
                    DctEntry entry) {
    const int spare = index_bits - pattern.length;
    const std::uint32_t first = pattern.bits << spare;
    for (std::uint32_t i = 0; i < (1u << spare); ++i) {
        DctEntry& slot = table[base + first + i];
        if (slot.length != 0) {
            throw std::logic_error("overlapping DCT codes");
        }
        slot = entry;
    }
}

}  // namespace

void fill(VlcTable& table, std::string_view text, int value) {
    const Pattern pattern = parse_pattern(text);
    if (!pattern.signed_code) {
        fill_code(table, pattern.bits, pattern.length, value);
        return;
    }
    // The sign becomes the last bit of the code, so the stored length includes it: 01s with value
    // 1 yields 010 for 1 and 011 for -1, both of length 3. DCT entries differ, as their sign is
    // read separately.
    fill_code(table, pattern.bits << 1, pattern.length + 1, value);
    fill_code(table, (pattern.bits << 1) | 1, pattern.length + 1, -value);
}

VlcTable build(int bits, std::span<const VlcCode> codes) {
    VlcTable table{bits, std::vector<VlcEntry>(std::size_t{1} << bits)};
    for (const VlcCode& code : codes) {
        fill(table, code.pattern, code.value);
    }
    return table;
}

void dct_fill(DctTable& table, std::string_view text, std::uint8_t run, std::uint8_t level) {
    const Pattern pattern = parse_pattern(text);
    const DctEntry entry{run, level, static_cast<std::uint8_t>(pattern.length)};
    // The length test keeps the shift from going negative. Codes that begin with six zeros have a
    // 16-bit index below 1024, which is why the second half of the table can hold them;
    // `coefficient` makes the same split when it reads.
    const bool long_code = pattern.length >= 6 && (pattern.bits >> (pattern.length - 6)) == 0;
    if (!long_code) {
        if (pattern.length > 10) {
            throw std::logic_error("DCT code too long for the short table");
        }
        fill_dct_range(table, 0, 10, pattern, entry);
        return;
    }
    if (pattern.length > 16) {
        throw std::logic_error("DCT code too long for the short table");
    }
    fill_dct_range(table, 1024, 16, pattern, entry);
}

const DctTable& dct_table_zero() {
    static const DctTable table = build_dct_zero();
    return table;
}

const DctTable& dct_table_one() {
    static const DctTable table = build_dct_one();
    return table;
}

}  // namespace trov::video
