#pragma once

#include <cstdint>

// The oil change and the car wash as the garage shows them: where each stands a given number of
// menu ticks after it began. Both the tick that plays their sounds and the drawing of the oil
// gauge replay the same timeline from the start, so they always agree. Pure; any thread.

namespace trov::game::zv_menu {

/// The oil gauge: full, held, drained, held empty (the fresh oil goes in), refilled.
struct OilCylinder {
    float level = 1.0f;
    bool fresh = false;  ///< the new oil is in: the gauge shows it clean
    int events = 0;      ///< moments the oil sound belongs to: the drain and the refill starting
    bool done = false;
};

OilCylinder oil_cylinder_at(std::uint32_t frames);

/// The wash: a wait, then the brushes spin until it is done.
struct WashSpin {
    bool washing = false;
    std::int32_t spin = 0;  ///< ticks the brushes have spun
    bool done = false;
};

WashSpin wash_spin_at(std::uint32_t frames);

}  // namespace trov::game::zv_menu
