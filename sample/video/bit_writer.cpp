/*
 * Collects bits in a byte vector, where used_ counts the bits taken and put starts a zeroed byte
 * whenever the last one is full.
 */
#include "sample/video/bit_writer.h"

namespace trov::sample {

// Takes the low `bits` bits of the value, at most 32: put(5, 3) on an empty writer leaves 0xA0.
void BitWriter::put(std::uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
        if (used_ % 8 == 0) {
            bytes_.push_back(0);
        }
        if ((value >> i) & 1) {
            bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (used_ % 8));
        }
        ++used_;
    }
}

void BitWriter::code(std::string_view pattern) {
    for (const char c : pattern) {
        if (c == '0' || c == '1') {
            put(static_cast<std::uint32_t>(c - '0'), 1);
        }
    }
}

void BitWriter::align() {
    // The skipped bits are zero already, as put adds each byte cleared.
    used_ = static_cast<int>(bytes_.size()) * 8;
}

}  // namespace trov::sample
