// A quotient added to a value, as curves interpolate: `base + a / b`.
#pragma once

#include <cstdint>

#include "core/ee/float.h"

namespace trov::ee {

/// `base + a / b`, the divide and then the add, bit for bit as `div` and `F`'s `+` give them. The
/// divider model runs only where the sum can tell its last bit from the plain quotient's: where
/// the adder shifts the quotient's last bit out, below a `base` two or more exponents above it, the
/// plain quotient serves. Defined beside `div`.
std::uint32_t add_quotient(std::uint32_t base, std::uint32_t a, std::uint32_t b);

inline F add_quotient(F base, F a, F b) {
    return bits(add_quotient(base.bits, a.bits, b.bits));
}

}  // namespace trov::ee
