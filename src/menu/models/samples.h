#pragma once

#include <array>
#include <numbers>

namespace trov::menu::models {

/// A sample position inside a pixel, x then y.
using Jitter = std::array<float, 2>;

// Where the supersampled pictures take their samples: two and four for the showroom, four and
// six for the prizes.
inline constexpr std::array<Jitter, 2> kJ2 = {{{0.25f, 0.75f}, {0.75f, 0.25f}}};
inline constexpr std::array<Jitter, 4> kJ4 = {
    {{0.375f, 0.25f}, {0.125f, 0.75f}, {0.875f, 0.25f}, {0.625f, 0.75f}}};
inline constexpr std::array<Jitter, 6> kJ6 = {{{0.4646f, 0.4646f},
                                               {0.1313f, 0.7979f},
                                               {0.5353f, 0.8686f},
                                               {0.8686f, 0.5353f},
                                               {0.7979f, 0.1313f},
                                               {0.2020f, 0.2020f}}};

/// The menus' pictures are a little taller than square pixels make them; projections divide
/// their vertical scale by this.
inline constexpr float kMenuPixelAspect = 1.098f;

constexpr float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

}  // namespace trov::menu::models
