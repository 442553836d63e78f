#pragma once

#include <optional>
#include <vector>

#include "race/menus/common/result_row.h"

namespace trov::race_screen {

class HudClocks;
class LatchedResult;
class Launch;
class QuickMenus;
class Run;
class RunReplays;
class World;
struct Cameras;
struct RaceSetup;
class RunMode;

/// What the runs that the race screen starts of its own accord, the watched runs behind its menus
/// and the developer preset's runs, read and move of the race: the run and its mode, the launch
/// with its preset, the cameras, the replays, the latched result with the quick menu's rows, the
/// quick menus themselves, which say whether one is up, the HUD's title clock, the world and what
/// a demonstration is built from. Each outlives the parts that are handed it.
struct RunControls {
    RunMode& mode;
    Run& run;
    Launch& launch;
    Cameras& cameras;
    RunReplays& replays;
    LatchedResult& result;
    QuickMenus& quick_menus;
    const std::optional<std::vector<race::ResultRow>>& kept_rows;
    HudClocks& clocks;
    World& world;
    const RaceSetup& setup;
};

}  // namespace trov::race_screen
