// Sums with a zero that the adder leaves as they are.
#pragma once

#include <cstdint>

#include "core/ee/float.h"

namespace trov::ee {

/// Whether `x + z` and `z + x` are `x` itself for every `z` with a zero exponent field, such as a
/// product with a zero: the adder returns an operand with an exponent field from 26 to 254 whole
/// beside one more than 24 places below it, and two zeros sum to +0 unless both are negative.
constexpr bool keeps_zero_sums(F x) {
    const std::uint32_t field = exponent_of(x.bits);
    return (field >= 26 && field <= 254) || x.bits == kZero.bits;
}

}  // namespace trov::ee
