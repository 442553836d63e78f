// Gate-level models of the console's multiplier, divider and root unit. They are consulted only
// when the exact result lies so near a boundary that the hardware's shortcuts can show.
#pragma once

#include <cstdint>

#include "core/ee/divider.h"  // the divider, inline

namespace trov::ee::units {

/// The 48-bit product of two 24-bit mantissas, short of the carries out of its low 16 bits.
std::uint64_t multiply(std::uint32_t a, std::uint32_t b);

/// The 23-bit fraction of the root of a mantissa that is already doubled for an odd power of two.
std::uint32_t root(std::uint32_t radicand);

}  // namespace trov::ee::units
