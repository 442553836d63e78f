// Where the root unit's and the divider's fraction ends one unit above the plain truncated one, for
// every radicand and for every divisor of a mantissa of one, read from tables of one bit each. The
// build computes them from the plain statement of the units (tool/ee_tables) and builds them in,
// so that the digit recurrence, hundreds of instructions, need not run for these inputs.
//
// Pure functions of constant tables; any thread may call them.
#pragma once

#include <cstdint>
#include <span>

#include "core/ee/float.h"

namespace trov::embedded {

std::span<const std::uint8_t> root_last_bits();
std::span<const std::uint8_t> reciprocal_last_bits();

}  // namespace trov::embedded

namespace trov::ee::last_bits {

/// A root key is a fraction with one bit above it, set for an even exponent, whose radicand is the
/// mantissa doubled.
inline constexpr std::uint32_t kRootKeys = 1u << 24;

/// A reciprocal key is the divisor's fraction.
inline constexpr std::uint32_t kReciprocalKeys = 1u << 23;

constexpr std::uint32_t root_key(std::uint32_t a) {
    return (a & (kHiddenBit | kFractionMask)) ^ kHiddenBit;
}

/// The radicand that a root key stands for, as the root unit takes it.
constexpr std::uint32_t radicand_of(std::uint32_t key) {
    return mantissa_of(key) << (key >> 23);
}

/// The bit of `key`, eight keys to a byte from the lowest bit up.
inline bool bit_of(std::span<const std::uint8_t> table, std::uint32_t key) {
    return ((table[key >> 3] >> (key & 7)) & 1) != 0;
}

/// Whether the root unit's fraction for this key is the plain root's plus one, its 23 bits
/// wrapping; otherwise it is the plain root's.
inline bool root_ends_above(std::uint32_t key) {
    return bit_of(embedded::root_last_bits(), key);
}

/// The same for the divider's quotient of a mantissa of one (of 1, 2, 0.5 and so on) over a
/// divisor with this fraction.
inline bool reciprocal_ends_above(std::uint32_t divisor_fraction) {
    return bit_of(embedded::reciprocal_last_bits(), divisor_fraction);
}

}  // namespace trov::ee::last_bits
