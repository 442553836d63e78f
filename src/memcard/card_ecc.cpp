/*
 * Computes three parity bytes for each 128-byte chunk and packs four such codes into a page's
 * spare bytes. Tables built on first use hold each byte value's column parities and overall
 * parity, so a chunk takes one pass of lookups and XORs.
 */
#include "memcard/card_ecc.h"

#include <bit>

namespace trov::ps2 {
namespace {

bool odd_parity(unsigned bits) {
    return (std::popcount(bits) & 1) != 0;
}

/// Which of the six column groups of a byte have odd parity, at the bits the code keeps them.
std::uint8_t column_mask(std::uint8_t byte) {
    constexpr std::pair<unsigned, unsigned> kGroups[] = {
        {0x55, 0}, {0x33, 1}, {0x0F, 2}, {0xAA, 4}, {0xCC, 5}, {0xF0, 6},
    };
    std::uint8_t mask = 0;
    for (const auto& [group, bit] : kGroups) {
        if (odd_parity(byte & group)) {
            mask |= static_cast<std::uint8_t>(1u << bit);
        }
    }
    return mask;
}

struct Tables {
    std::array<std::uint8_t, 256> column{};
    std::array<bool, 256> odd{};

    Tables() {
        for (unsigned byte = 0; byte < 256; ++byte) {
            column[byte] = column_mask(static_cast<std::uint8_t>(byte));
            odd[byte] = odd_parity(byte);
        }
    }
};

const Tables& tables() {
    static const Tables built;
    return built;
}

}  // namespace

std::array<std::uint8_t, 3> chunk_ecc(ByteSpan chunk) {
    const Tables& table = tables();
    std::uint8_t column = 0x77;
    std::uint8_t line_0 = 0x7F;
    std::uint8_t line_1 = 0x7F;
    for (std::size_t i = 0; i < chunk.size() && i < kEccChunk; ++i) {
        const std::uint8_t byte = chunk[i];
        column ^= table.column[byte];
        if (table.odd[byte]) {
            // Each byte of odd parity folds its index into one line code and the inverted index
            // into the other. If byte 5 alone is odd, line_0 ends as 0x05 and line_1 as 0x7A.
            line_0 ^= static_cast<std::uint8_t>(~i);
            line_1 ^= static_cast<std::uint8_t>(i);
        }
    }
    // Inverting the index also flips bit 7, which is masked off; line_1 needs no mask because i
    // stays below 128.
    return {column, static_cast<std::uint8_t>(line_0 & 0x7F), line_1};
}

// The page must hold all 512 bytes, as subspan() does not check its bounds.
std::array<std::uint8_t, 16> page_spare(ByteSpan page) {
    std::array<std::uint8_t, 16> spare{};
    for (std::size_t k = 0; k < 4; ++k) {
        const auto code = chunk_ecc(page.subspan(k * kEccChunk, kEccChunk));
        for (std::size_t b = 0; b < 3; ++b) {
            spare[3 * k + b] = code[b];
        }
    }
    return spare;
}

}  // namespace trov::ps2
