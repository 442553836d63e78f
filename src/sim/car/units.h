#pragma once

#include <cstdint>

#include "sim/program/behaviour.h"

namespace trov::sim::exact {

/// A constant that the last two releases' compiler rounded differently.
struct Paired {
    std::uint32_t rounded;
    std::uint32_t chopped;

    [[gnu::always_inline]] constexpr ee::F operator()(bool late) const {
        return ee::bits(late ? chopped : rounded);
    }

    /// As the release has it whose soft doubles the race follows.
    [[gnu::always_inline]] constexpr ee::F operator()(const Behaviour& behaviour) const {
        return behaviour.constant(rounded, chopped);
    }
};

inline constexpr Paired kThousandth{0x3A83126F, 0x3A83126E};
inline constexpr Paired kTwentieth{0x3D4CCCCD, 0x3D4CCCCC};
inline constexpr Paired kTenth{0x3DCCCCCD, 0x3DCCCCCC};
inline constexpr Paired kFifth{0x3E4CCCCD, 0x3E4CCCCC};
inline constexpr Paired kFourFifths{0x3F4CCCCD, 0x3F4CCCCC};

inline constexpr Paired kQuarterTurn{0x3FC90FDB, 0x3FC90FDA};
inline constexpr Paired kHalfTurn{0x40490FDB, 0x40490FDA};
inline constexpr Paired kFullTurn{0x40C90FDB, 0x40C90FDA};
inline constexpr Paired kDegree{0x3C8EFA35, 0x3C8EFA34};
inline constexpr Paired kRpmToRad{0x3DD67750, 0x3DD6774E};  // pi / 30

inline constexpr Paired kGravity{0x411CCCCD, 0x411CCCCC};  // 9.8

// Speeds in m/s.
inline constexpr Paired kOneKmh{0x3E8E38E4, 0x3E8E38E3};
inline constexpr Paired kTwoKmh{0x3F0E38E4, 0x3F0E38E3};
inline constexpr Paired kFiveKmh{0x3FB1C71D, 0x3FB1C71B};
inline constexpr Paired kTenKmh{0x4031C71D, 0x4031C71B};

/// Whether a race runs at 50 steps a second; every other rate counts as 60.
constexpr bool fifty_steps(const Behaviour& behaviour) {
    return behaviour.steps == 50;
}

/// Picks a count of ticks by the race's rate.
constexpr int ticks(const Behaviour& behaviour, int at_sixty, int at_fifty) {
    return fifty_steps(behaviour) ? at_fifty : at_sixty;
}

constexpr int tick_rate(const Behaviour& behaviour) {
    return ticks(behaviour, 60, 50);
}

/// The length of one step in seconds, before a car's time scale.
constexpr ee::F step_seconds(const Behaviour& behaviour) {
    constexpr Paired kSixtieth{0x3C888889, 0x3C888888};
    return fifty_steps(behaviour) ? ee::bits(0x3CA3D70A) : kSixtieth(behaviour);
}

}  // namespace trov::sim::exact
