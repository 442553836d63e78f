#pragma once

#include <array>

namespace trov {
struct GameRandom;
}

// The colour look of a replay shot and the cross-dissolve between shots: plain values that the
// race screen steps at 60 Hz and the race view reads.
namespace trov::race {

struct ShotLook {
    bool levels_on = false;
    float black = 0.0f;
    float white = 1.0f;
    bool filter_on = false;
    std::array<float, 3> filter{0.5f, 0.5f, 0.5f};  ///< 0.5 is neutral.
    float saturation = 1.0f;                        ///< 0 is grey.
    bool trail_on = false;
    float trail = 0;
    bool trail_fading = false;

    /// No look at all: no levels, no trail, and a filter colour of black that stays off.
    void clear();
    /// How much of the last picture the motion trail keeps, 0..0.8.
    float trail_weight() const;
    void step();
    /// A new look for an avant-garde cut, drawn from `rng`: its levels, trail and colour filter.
    /// `a` makes a trail likelier and `b` a dissolve; returns whether the cut dissolves.
    bool roll(GameRandom& rng, float a, float b);
};

/// A screen dissolve running from 1 down to 0.
struct DissolveClock {
    float value = 0;
    float length = 0;           ///< Seconds.
    bool just_started = false;  ///< The renderer clears it once it has the frame to leave.

    void start(float seconds);
    void step();
};

}  // namespace trov::race
