// The proofs that the sine's, cosine's and arctangent's shortcuts give what the routines with every
// test of range give (see series_proof.cpp).
#pragma once

namespace trov::ee {

/// The shortcut takes fields from 115 to 128, and below them `series-small` goes on; above, both
/// are one routine.
int every_series_angle();

/// The smallest angles: below the third power's field the shortcut gives the angle itself, which
/// the series with every test must give too, since each of its terms lies more than 24 places
/// below the angle or underflows to zero.
int every_small_series_angle();

/// The reductions of the sine and the cosine that count no half turns for a small angle against
/// those that always count them, on every angle of magnitude below 2, either sign: the shortcut
/// takes those below 1.5.
int every_small_angles_reduction();

/// The reduction of `sincos` that counts no half turns for an angle below pi against the one that
/// always counts them, on every angle of magnitude below 4, either sign.
int every_small_angles_pair_reduction();

/// The shortcut takes fields from 115 to 127, and below them `atan-series-small` goes on.
int every_atan_series_value();

/// The smallest values: below the third power's field the shortcut gives the value itself,
/// flushed.
int every_small_atan_series_value();

}  // namespace trov::ee
