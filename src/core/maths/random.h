#pragma once

#include <cstdint>

// The game's own random generators, to the bit. None is synchronised: main thread only.

namespace trov {

/// The integer generator. Many of the game's records carry a bare state word, so every operation
/// also works on one of those.
struct GameRandom {
    std::uint32_t state = 0x87654321;

    static std::uint32_t next(std::uint32_t& state);

    /// One step, as a float in [0, 1).
    static float rand01(std::uint32_t& state);

    /// Advances `state` by 1 to 12 steps, chosen by `extra` and a draw from `source`, and returns
    /// that draw.
    static float stir(std::uint32_t& state, std::uint32_t extra, GameRandom& source);

    std::uint32_t next() { return next(state); }
    float rand01() { return rand01(state); }
};

GameRandom& shared_random();
GameRandom& race_info_random();

/// The vector unit's generator: a 23-bit shift register inside a float in [1, 2).
struct Vu0Random {
    std::uint32_t state = 0x3F800000;

    void init(float seed);

    /// A value in [0, 1).
    float next();
};

Vu0Random& vu0_random();

/// A number in 0..47 taken from the clock, or whatever the installed source returns.
std::uint32_t hardware_random();

/// Null removes the source.
void set_hardware_random_source(std::uint32_t (*source)());

}  // namespace trov
