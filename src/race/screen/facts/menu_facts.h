#pragma once

#include "race/screen/menus/menu_stack.h"
#include "race/screen/menus/pause_stack.h"
#include "race/screen/menus/quick_menus.h"

namespace trov {
class App;
}

namespace trov::race {
struct ControlMapper;
}

namespace trov::text {
class GameFonts;
}

namespace trov::race_screen {

struct Cameras;
class Launch;
class Run;
class SoloRuns;
struct RaceSetup;
class RunMode;
struct RaceOptions;

// What the race menus read of the application and the race each frame. Plain functions of what
// they are handed; main thread only.

/// What the pause stack reads: the menu input and sounds, player one's menu keys, the run and
/// whether the replay options panel is drawn wide (the screen is not split one half above the
/// other).
PauseFacts pause_facts(const App& app, const PauseRun& run, const RaceOptions& options,
                       const Launch& launch);

/// What the quick menu's OPTIONS and SETTINGS panels read of the race: the player's gearbox,
/// camera, music, vibration and HUD switches and the split of the screen. Filled over `facts`,
/// which the caller keeps so that its lists keep their room; returns it.
const PanelFacts& panel_facts(PanelFacts& facts, const App& app,
                              const race::ControlMapper& controls, const Cameras& cameras,
                              const RaceOptions& options, const Launch& launch);

/// Whether the run drives a car of the career's garage, whose settings are the career's. The
/// Vexlin edition's menus lend their garage car by its parts and settings alone.
bool career_car(const Launch& launch, bool vexlin_menus);

/// What the pre-race and quick menus open with: the run and its kind, the licence test's medal
/// times and the words of the laps' row, drawn with `fonts`.
QuickMenuOpen quick_menu_open(const App& app, const Launch& launch, const RunMode& mode,
                              const Run& run, RaceSetup& setup, const SoloRuns& solo,
                              text::GameFonts& fonts);

}  // namespace trov::race_screen
