#pragma once

namespace trov::race_screen {

class LatchedResult;
class Launch;
class QuickMenus;
class Run;
class RunReplays;
struct RaceSetup;
class RunMode;

/// What the runs that the race screen starts of its own accord, the watched runs behind its menus
/// and the developer preset's runs, read of the race: the run and its mode, the launch with its
/// preset, the replays, the latched result, the quick menus, which say whether one is up, and what
/// is raced. They change none of it: each hands back a step that the screen carries out. Each
/// outlives the parts that are handed it.
struct StartSources {
    const RunMode& mode;
    const Run& run;
    const Launch& launch;
    const RunReplays& replays;
    const LatchedResult& result;
    const QuickMenus& quick_menus;
    const RaceSetup& setup;
};

}  // namespace trov::race_screen
