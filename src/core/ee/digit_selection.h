// The digit selection that the divider and the root unit share: internal to the units' models.
#pragma once

#include <cstdint>

namespace trov::ee::units {

/// A quotient or root digit.
enum class Digit : std::uint8_t { zero, plus, minus };

/// The digit that selection picks from the top three bits of the seen sum and carry words, added
/// modulo 8, and the bit below them, of either word. A sum of 7 (-1), or 0 with no bit below,
/// gives zero; otherwise the sum's sign decides.
constexpr Digit select(unsigned estimate, bool below) {
    if (estimate == 7 || (estimate == 0 && !below)) {
        return Digit::zero;
    }
    return estimate >= 4 ? Digit::minus : Digit::plus;
}

}  // namespace trov::ee::units
