// The float unit's facts that the collision's host-side shortcuts rest on (see
// collision_bounds_proof.cpp).
#pragma once

#include <cstdint>

namespace trov::ee {

/// `trov_ee_proof chops COUNT [SEED]`: that each sum, difference and product of two values below
/// 2^60 lies within 2^-22 of its exact value, or within 2^-126 of it where it is flushed, for
/// random pairs of every exponent field to 186 and of either sign, with mantissas at the units'
/// edges and random ones. The host's bounds on the collision's tests keep their margins by it.
/// Returns 0 when every result lies within its bound.
int chop_bounds(std::uint64_t count, std::uint64_t seed);

/// `trov_ee_proof headings`: that every heading below 32 either way, every pattern of either sign
/// whose exponent field is below 132, takes fewer than eight whole turns in the collision's
/// `(abs(heading) + half_turn) / turn`, with both programs' constants; the commit then keeps the
/// heading without that divide. Returns 0 when every one does.
int every_small_heading();

}  // namespace trov::ee
