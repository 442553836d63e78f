#pragma once

namespace trov::race {

/// The kind of the current run, as the race screen decides it.
enum class RunKind {
    plain_race = 0,
    split_race = 1,  ///< Two players on a split screen.
    time_trial = 2,  ///< No opponents, with a lap count.
    free_run = 3,    ///< No opponents, no lap limit.
    machine_test = 4,
    licence = 5,
    career_race = 6,
    championship_race = 7,
    free_session = 8,  ///< The free run that the quick menu starts on the race's course.
    unscored = 9,      ///< Online, an attract demo, or a replay from the theater.
};

}  // namespace trov::race
