// The proof that `detail::cancels` tells whether a sum is zero (see cancel_proof.cpp).
#pragma once

namespace trov::ee {

/// `detail::cancels(y, x)` against whether the adder's y + x is zero, for every pattern y and each
/// x within two units of its negation; prints the counts and returns 0 when all agreed.
int every_near_opposite_sum();

}  // namespace trov::ee
