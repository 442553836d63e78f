#pragma once

namespace trov {

/// The game's tick: the simulation, its clocks and the pages it drives step 60 times a second.
inline constexpr double kTickSeconds = 1.0 / 60;
inline constexpr float kTickSecondsF = 1.0f / 60;

}  // namespace trov
