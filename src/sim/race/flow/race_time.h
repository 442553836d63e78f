#pragma once

#include <cstdint>

#include "sim/car/units.h"

// The race clock counts thirds of a millisecond, so that a tick is a whole number of them at both
// 60 and 50 steps a second. Every time that is stored or reported is in milliseconds.

namespace trov::sim::exact {

/// 99:59:59.999 stands for no time at all.
inline constexpr std::uint32_t kNoTime = 359'999'999;

inline constexpr std::uint32_t kClockPerMs = 3;
inline constexpr std::uint32_t kMsPerMinute = 60'000;

constexpr std::int32_t clock_per_tick(const Behaviour& behaviour) {
    return ticks(behaviour, 50, 60);
}

/// The moment, within a tick, at which a car crosses a line.
struct Crossing {
    ee::F fraction;          ///< Of the tick, before the line.
    std::uint32_t time = 0;  ///< Race time.
    std::int32_t rest = 0;   ///< Clock units of the tick that lie after the line.

    /// `clock` is that of the tick's start.
    static Crossing at(ee::F fraction, std::uint32_t clock, const Behaviour& behaviour) {
        const std::uint32_t before = ee::to_int(fraction * ee::F(clock_per_tick(behaviour)));
        return {fraction, (clock + before) / kClockPerMs,
                static_cast<std::int32_t>(clock_per_tick(behaviour) - before)};
    }
};

}  // namespace trov::sim::exact
