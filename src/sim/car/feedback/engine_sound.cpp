/*
 * Turns the turbo's load and the clutch into two smoothed sound bytes and rescales the spool and
 * blow-off levels in place, so each call builds on the values the last one left.
 */
#include "sim/car/feedback/effects.h"

#include <algorithm>

#include "sim/car/arithmetic.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

int loudness(F level) {
    return std::min(ee::to_int(level), 127);
}

void smooth(std::uint8_t& value, F level) {
    value = static_cast<std::uint8_t>((value + loudness(level)) / 2);
}

}  // namespace

void engine_sound(Car& car, const SoundScales& scales) {
    constexpr F kQuietestLoad = ee::bits(0x3EC00000);  // 0.375
    const F load = at_most(car.turbo_load, kOne);
    smooth(car.x4e5, ((load * F(3) + kOne) * F(32)) * scales[1]);
    // Mirrors loads below 0.375 about that point, so the strain never falls under it: a load of 0
    // gives 0.75, one of 0.375 gives 0.375 and one of 1 gives 1.
    const F strain = magnitude(load - kQuietestLoad) + kQuietestLoad;
    smooth(car.x4e4,
           ((strain * (car.clutch == kClutchClosed ? kOne : kHalf)) * F(127)) * scales[0]);
    car.turbo_spool = static_cast<std::uint8_t>(loudness(F(car.turbo_spool) * scales[2]));
    car.blowoff *= scales[3];
}

}  // namespace trov::sim::exact
