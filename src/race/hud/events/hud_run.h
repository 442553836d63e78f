#pragma once

#include <cstdint>

namespace trov::race {

/// The kind of run as the HUD and the lap events see it.
enum class HudRun : std::uint8_t {
    race = 0,  ///< With opponents.
    time_trial = 1,
    free_run = 2,
    free_practice = 3,
    license = 4,
    machine_timed = 5,  ///< A machine test of a timed kind.
    machine_speed = 6,  ///< The machine test of the speed kind.
    battle = 7,         ///< Two players, split screen.
};

/// How the lap events are being watched.
enum class HudPlay : std::uint8_t {
    live = 0,
    replay = 1,
    /// A replay in the analyzer, a demo or preview behind the menus, or a demonstration run: no
    /// lap events at all.
    silent = 2,
};

}  // namespace trov::race
