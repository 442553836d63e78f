#pragma once

namespace trov::race {

/// The kind of the current run, as the race screen decides it.
enum class RunKind {
    race = 0,
    two_player = 1,
    time_trial = 2,  ///< No opponents, with a lap count.
    practice = 3,    ///< No opponents, no lap limit.
    machine_test = 4,
    license_test = 5,
    career_race = 6,
    championship_race = 7,
    free_run = 8,  ///< Started from the quick menu.
    other = 9,     ///< Online, an attract demo, or a replay from the theater.
};

}  // namespace trov::race
