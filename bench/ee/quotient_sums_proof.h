// The proofs of `ee::add_quotient`, the sum of a value and a quotient that spares the divider model
// where the sum cannot see the quotient's last bit.
#pragma once

#include <cstdint>

namespace trov::ee {

/// `count` random dividends and divisors, each quotient added to values at every distance below
/// and above it, against the plain statement's divide and add. Prints the tally; 0 when all agree.
int prove_quotient_sums(std::uint64_t count, std::uint64_t seed);

/// Every dividend of chosen divisors, each quotient added to values two, three and more exponents
/// above it, against `div` and `F`'s `+` one after the other. Prints the tally; 0 when all agree.
int prove_quotient_sums_of_chosen_divisors();

}  // namespace trov::ee
