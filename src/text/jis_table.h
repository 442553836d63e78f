#pragma once

#include <cstdint>
#include <unordered_map>

#include "core/bytes/bytes.h"

namespace trov::text {

/// A JIS code is a row and a cell of a 94 by 94 grid, one a byte, both counted from here.
constexpr unsigned kFirstJisByte = 0x21;
constexpr unsigned kJisSide = 94;

constexpr bool is_jis_byte(unsigned byte) {
    return byte >= kFirstJisByte && byte < kFirstJisByte + kJisSide;
}

constexpr bool is_jis_code(unsigned code) {
    return is_jis_byte(code >> 8) && is_jis_byte(code & 0xFF);
}

/// A valid code's place in the grid, row by row.
constexpr unsigned jis_index(unsigned code) {
    return ((code >> 8) - kFirstJisByte) * kJisSide + (code & 0xFF) - kFirstJisByte;
}

/// The disc's map between kanji codes and Unicode ("font/jis2uni.dat").
class JisTable {
public:
    /// Throws FormatError.
    static JisTable parse(ByteSpan data);

    /// Both give 0 for what the table lacks. Of several codes for one character the first counts.
    char32_t to_unicode(std::uint16_t code) const;
    std::uint16_t from_unicode(char32_t character) const;

    std::size_t size() const { return to_unicode_.size(); }
    bool empty() const { return to_unicode_.empty(); }

private:
    std::unordered_map<std::uint16_t, char32_t> to_unicode_;
    std::unordered_map<char32_t, std::uint16_t> from_unicode_;
};

/// Traditional Chinese discs lay Big5 out on the same grid. Both give 0 for an invalid code.
std::uint16_t tw_code_to_big5(std::uint16_t code);
std::uint16_t big5_to_tw_code(std::uint16_t big5);

}  // namespace trov::text
