#pragma once

namespace trov::race_screen {

struct RaceParts;

/// What the race does once a page of the car's own settings, opened from its quick menu, has
/// closed.
struct CarSettingsStep {
    enum class Rebuild {
        none,
        behind_menu,   ///< The run is built again on the car, under the menu that stays up.
        prerace_menu,  ///< The run is built again, and its pre-race menu opens afresh.
    };
    Rebuild rebuild = Rebuild::none;
    bool applied = false;  ///< The player is told that the settings were applied.
};

/// Takes the car as the page left it into the launch, from the Vexlin edition's garage or the
/// career's ridden car: before the start the run is built again on it, after a run the next one
/// takes it. Nothing when no such page was opened since the last call. Main thread only.
CarSettingsStep take_changed_car_settings(RaceParts& parts, bool vexlin_menus);

}  // namespace trov::race_screen
