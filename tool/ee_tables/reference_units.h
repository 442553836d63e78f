// The console's multiplier, divider and root unit in their plainest statement: full 64-bit words,
// one step after another as the hardware takes them. Slow, and kept only to check the engine's
// own forms against.
#pragma once

#include <cstdint>

namespace trov::ee::reference {

/// The 48-bit product, short of the carries out of its low 16 bits.
std::uint64_t multiply(std::uint32_t a, std::uint32_t b);

/// The 23-bit fraction of the quotient of two 24-bit mantissas.
std::uint32_t divide(std::uint32_t dividend, std::uint32_t divisor);

/// The 23-bit fraction of the root of a mantissa shifted up once for an odd power of two.
std::uint32_t root(std::uint32_t radicand);

/// The whole operations on patterns, without caches or shortcuts. The adder chops.
std::uint32_t add(std::uint32_t a, std::uint32_t b);
std::uint32_t mul(std::uint32_t a, std::uint32_t b);
std::uint32_t div(std::uint32_t a, std::uint32_t b);
std::uint32_t sqrt(std::uint32_t a);

/// An integer in the order of the pattern's value, the same for every zero.
std::int32_t order_key(std::uint32_t a);

}  // namespace trov::ee::reference
