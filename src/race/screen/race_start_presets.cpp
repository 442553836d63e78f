// What the developer preset asks of a race once it has loaded: the pause with its cursor, the views
// of a replay or a demonstration, and its options panel stepped down a number of rows.

#include <algorithm>

#include "core/tick.h"
#include "menu/flow/pad_bits.h"
#include "race/screen/race_screen.h"

namespace trov::race_screen {
namespace {

constexpr int kLastCameraMode = static_cast<int>(race::CameraMode::custom);

}  // namespace

void RaceScreen::apply_preset_views(App& app, bool replay_presets_applied) {
    const DebugPreset& preset = launch.preset;
    if (preset.pause) {
        open_pause(app);
        if (preset.pause_sel >= 1) {
            menus.pause.page.set_cursor(preset.pause_sel);
        }
    } else {
        mode.paused = false;
    }
    if (!replay_presets_applied) {
        apply_replay_presets();
    }
    const bool watched = mode.replay_playing || mode.demo_playing;
    if (preset.ritems >= 0 && watched) {
        cameras.direction.settings.items =
            static_cast<std::uint8_t>(preset.ritems & race::ReplaySettings::kAllItems);
    }
    if (preset.rcam >= 0 && mode.replay_playing) {
        film_replay_from(static_cast<race::CameraMode>(std::min(preset.rcam, kLastCameraMode)));
    }
    if (preset.ropts >= 0 && mode.paused && watched) {
        step_replay_options(app, preset.ropts);
    }
}

void RaceScreen::film_replay_from(race::CameraMode camera_mode) {
    race::CameraRig& rig = cameras.camera;
    rig.set_mode(camera_mode);
    Cameras::bind_car(rig, world.player_visual.get());
    rig.snap(run.drawn_state);
    rig.update(run.drawn_state, run.player_vehicle->setup(), PadState{}, kTickSeconds);
}

void RaceScreen::step_replay_options(App& app, std::int32_t rows) {
    // As if the player had stepped down the rows: one press of down at a time, each released.
    carry_out(app, PauseCommand::replay_options);
    race::ReplayOptions& panel = menus.pause.replay_options;
    panel.tick(0);
    for (std::int32_t step = 0; step < rows; ++step) {
        panel.tick(menu::flow::pad::kDown);
        panel.tick(0);
    }
}

}  // namespace trov::race_screen
