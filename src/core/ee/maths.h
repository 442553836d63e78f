// The game's own maths routines, operation for operation. Angles are in radians. All may be called
// from any thread.
#pragma once

#include "core/ee/float.h"

namespace trov::ee {

inline constexpr F kPi = bits(0x40490FDB);         // 3.14159274
inline constexpr F kHalfPi = bits(0x3FC90FDB);     // 1.57079637
inline constexpr F kQuarterPi = bits(0x3F490FDB);  // 0.785398185

/// The odd series that every sine of the game evaluates on -pi/2..pi/2.
inline constexpr F kSine3 = bits(0xBE2AAAA4);  // -0.166666567
inline constexpr F kSine5 = bits(0x3C08873E);  // 0.0083330255
inline constexpr F kSine7 = bits(0xB94FB21F);  // -0.000198074136
inline constexpr F kSine9 = bits(0x362E9C14);  // 2.60188699e-06

namespace detail {

/// The odd series of an angle already reduced to -pi/2..pi/2, negated when asked: what every sine
/// and cosine ends in. `sine_series` leaves out the tests of range where the angle's size answers
/// them; `sine_series_tested` makes every one, and the two agree on every angle.
F sine_series(F r, bool negate);
F sine_series_tested(F r, bool negate);

/// An angle reduced to -pi/2..pi/2 by whole half turns, and whether its series is negated: what
/// the sine and cosine of an angle hand the series. `sine_reduction` and `cosine_reduction` count
/// no half turns for an angle of magnitude below 1.5, where the count is known; the `_counted`
/// forms always count them, and the two agree on every angle.
struct Reduced {
    F angle;
    bool negate = false;
};
Reduced sine_reduction(F x);
Reduced sine_reduction_counted(F x);
Reduced cosine_reduction(F x);
Reduced cosine_reduction_counted(F x);

/// The angles that `sincos` hands the series, each reduced to -pi/2..pi/2, and whether the
/// sine's series is negated (the cosine's is negated where it is not). `sincos_reduction` counts
/// no half turns for an angle of magnitude below pi, where the count is known to be 0;
/// `sincos_reduction_counted` always counts them, and the two agree on every angle.
struct ReducedPair {
    F sine;
    F cosine;
    bool odd = false;
};
ReducedPair sincos_reduction(F x);
ReducedPair sincos_reduction_counted(F x);

/// Whether y + x is zero, as the arctangent of a pair asks first. Opposite values always cancel;
/// other operands only where the larger's exponent field lies below 26, since from there the
/// adder's sums stay in range and only opposite values cancel.
bool cancels(F y, F x);

/// The arctangent's series of a value up to tan(pi/8) either way, with the same two forms.
F atan_series(F o);
F atan_series_tested(F o);

}  // namespace detail

/// `sin_uncached` and `cos_uncached` behind small caches of recent angles.
F sin(F x);
F cos(F x);
F sin_uncached(F x);
F cos_uncached(F x);

/// Stores both and returns the sine. It reduces the angle in its own way, so the last bits can
/// differ from those of `sin` and `cos`.
F sincos(F x, F& s, F& c);

F tan(F x);
F atan(F x);
/// Gives +0 whenever y + x is zero, so also for y = -x. `atan2` is `atan2_uncached` behind a small
/// cache of recent pairs, one for each thread.
F atan2(F y, F x);
F atan2_uncached(F y, F x);
F exp(F x);
/// The exponential of the later programs; `chopped_constants` lowers each coefficient by one unit.
F exp_later(F x, bool chopped_constants);

}  // namespace trov::ee
