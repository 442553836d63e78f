// The tables of the root unit's and the divider's last bits (core/ee/last_bits.h), computed from
// the plain statement of the units.
#pragma once

#include <cstdint>
#include <vector>

namespace trov::ee::reference {

/// One bit a root key, eight to a byte from the lowest bit up: set where the root unit's fraction
/// is the plain root's plus one. Throws std::runtime_error for a radicand whose fraction is
/// neither that nor the plain one, which a bit could not stand for.
std::vector<std::uint8_t> root_last_bits();

/// The same for the quotient of a mantissa of one over each divisor fraction.
std::vector<std::uint8_t> reciprocal_last_bits();

}  // namespace trov::ee::reference
