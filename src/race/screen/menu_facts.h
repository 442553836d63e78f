#pragma once

#include "race/screen/menus/menu_stack.h"
#include "race/screen/menus/pause_stack.h"

namespace trov {
class App;
}

namespace trov::race {
class ControlMapper;
}

namespace trov::race_screen {

struct Cameras;
class Launch;
struct RaceOptions;

// What the race menus read of the application and the race each frame. Plain functions of what
// they are handed; main thread only.

/// What the pause stack reads: the menu input and sounds, player one's menu keys, the run and
/// whether the replay options panel is drawn wide (the screen is not split one half above the
/// other).
PauseFacts pause_facts(const App& app, const PauseRun& run, const RaceOptions& options,
                       const Launch& launch);

/// What the quick menu's OPTIONS and SETTINGS panels read of the race: the player's gearbox,
/// camera, music, vibration and HUD switches and the split of the screen.
PanelFacts panel_facts(const App& app, const race::ControlMapper& controls, const Cameras& cameras,
                       const RaceOptions& options, const Launch& launch);

}  // namespace trov::race_screen
