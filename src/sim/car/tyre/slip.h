#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"

namespace trov::sim::exact {

/// 1 km/h, and the rim speed below which a wheel counts as standing.
struct SlipK {
    ee::F speed_unit, epsilon, minus_epsilon;
};

inline constexpr SlipK kSlip{ee::bits(0x3E8E38E4), ee::bits(0x3C8E38E4), ee::bits(0xBC8E38E4)};
inline constexpr SlipK kSlipOrvane{ee::bits(0x3E8E38E3), ee::bits(0x3C8E38E3),
                                   ee::bits(0xBC8E38E3)};

/// The direction in which a hub moves. It is noise at walking pace, so `fade` rises from 0 at
/// 1 km/h to 1 at 10 km/h of `speed`, the hub's speed over the ground, the length of (vy, vx).
ee::F slip_angle(ee::F vx, ee::F vy, ee::F speed, ee::F& fade);
ee::F slip_angle(const Behaviour& behaviour, ee::F vx, ee::F vy, ee::F speed, ee::F& fade);

/// Each wheel's slip angle, by its hub's speed over the ground, which it keeps for the speed ramp.
void slip_angles(Car& car);

/// Makes `statics.slip_speeds` from the slip bytes, for both units of speed.
void derive_slip_speeds(Statics& statics);

/// Softens the slip ratio at low speed. `reference` is 0 for a braking wheel, 1 for a driving one;
/// `speeds` are the reference's.
ee::F slip_gain(const Statics& statics, int reference, ee::F speed, const SlipSpeeds& speeds);

/// Each wheel's slip ratio: negative while it drives, positive while it brakes.
void slip_ratios(Car& car, const Statics& statics);

/// A hub's speed along and across its wheel, by the sine and cosine of its steer that the tick
/// took when it set the steer.
ee::F speed_along_wheel(const Wheel& w, const TireForce& t);
ee::F speed_across_wheel(const Wheel& w, const TireForce& t);

}  // namespace trov::sim::exact
