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

/// Both tables as the units read them: copied once onto large pages where the platform has them
/// (`on_large_pages`), which a tick reads at random places, else as built in.
struct Tables {
    std::span<const std::uint8_t> roots;
    std::span<const std::uint8_t> reciprocals;
};

const Tables& tables();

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
    return bit_of(tables().roots, key);
}

/// How far `scaled`, a radicand scaled by 2^27, lies below the square of the top of its root's last
/// unit: the host's root of it, `root`, has two bits below that unit, here rounded up to a whole
/// one.
constexpr std::uint64_t below_unit_top(std::uint64_t scaled, std::uint32_t root) {
    const std::uint64_t top = (root | 3u) + 1;
    return top * top - scaled;
}

/// Where a root in the upper half of its last unit lies so near the unit's top that it always ends
/// above, and so far below it that it never does, by `below_unit_top`: of every key, each that
/// ends above lies at most 2^27 below the top, and each that keeps the plain fraction at least
/// 12,247,568 below. Only between the two does the answer need the table.
inline constexpr std::uint64_t kRootAlwaysAboveUnder = 12'247'568;
inline constexpr std::uint64_t kRootNeverAboveOver = std::uint64_t{1} << 27;

/// `root_ends_above(key)` for a root in the upper half of its last unit, `below_top` under the
/// unit's top: the table, 2 MiB read at random and so mostly from beyond the core's caches, is
/// read only between the bounds (`root_needs_table`), a third of such roots fewer.
constexpr bool root_needs_table(std::uint64_t below_top) {
    constexpr std::uint64_t kBand = kRootNeverAboveOver - kRootAlwaysAboveUnder;
    return below_top - kRootAlwaysAboveUnder <= kBand;
}

inline bool root_ends_above(std::uint32_t key, std::uint64_t below_top) {
    if (root_needs_table(below_top)) {
        return root_ends_above(key);
    }
    return below_top < kRootAlwaysAboveUnder;
}

/// The same for the divider's quotient of a mantissa of one (of 1, 2, 0.5 and so on) over a
/// divisor with this fraction.
inline bool reciprocal_ends_above(std::uint32_t divisor_fraction) {
    return bit_of(tables().reciprocals, divisor_fraction);
}

}  // namespace trov::ee::last_bits
