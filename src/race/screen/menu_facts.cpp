#include "race/screen/menu_facts.h"

#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/ui/ui.h"
#include "audio/audio_engine.h"
#include "input/input_manager.h"
#include "menu/flow/game_options.h"
#include "menu/flow/pad_word.h"
#include "race/controls/control_mapper.h"
#include "race/screen/cameras.h"
#include "race/screen/launch.h"
#include "race/screen/race_options.h"

namespace trov::race_screen {
namespace {

// Menus over a race answer to the menu controls, as every other menu does: in the race layout the
// arrow keys accelerate and brake, and the right trigger is Cross.
const PadState& menu_pad(const App& app) {
    static const PadState kNone;
    return app.input ? app.input->menu_pad() : kNone;
}

/// The modes 0 to 4 and then the rig's custom cameras, as the OPTIONS panel offers them.
std::vector<CameraChoice> offered_cameras(const race::CameraRig& rig) {
    std::vector<std::pair<std::int32_t, std::string>> custom;
    for (const race::CustomCamera& camera : rig.custom_cameras) {
        custom.emplace_back(camera.id, camera.name);
    }
    return camera_choices(custom);
}

}  // namespace

PauseFacts pause_facts(const App& app, const PauseRun& run, const RaceOptions& options,
                       const Launch& launch) {
    PauseFacts facts;
    facts.input = &app.menu_input;
    facts.vfs = app.vfs.get();
    facts.mixer = app.audio ? &app.audio->mixer : nullptr;
    facts.sounds_enabled = menu::flow::option_value(&app.config, "menu_se") != "off";
    facts.keys = menu::flow::pad::menu_keys(menu_pad(app));
    facts.run = run;
    facts.song_shown = app.folders.show_song();
    facts.wide = !options.split_horizontal(app.config, launch.preset.split);
    facts.canvas_width = app.ui ? app.ui->width : 0;
    return facts;
}

PanelFacts panel_facts(const App& app, const race::ControlMapper& controls, const Cameras& cameras,
                       const RaceOptions& options, const Launch& launch) {
    PanelFacts facts;
    facts.input = &app.menu_input;
    OptionState& state = facts.options;
    state.automatic_gearbox = controls.automatic;
    state.live_camera_mode = static_cast<std::uint8_t>(cameras.live_camera_mode);
    state.custom_camera = cameras.camera.custom_id;
    state.music_on = options.race_bgm;
    state.vibration_on = options.vib1;
    state.hud_display_on = launch.preset.hud;
    state.split_preset = launch.preset.split;
    state.split_horizontal = options.split_horizontal(app.config, launch.preset.split);
    facts.cameras = offered_cameras(cameras.camera);
    facts.split_screen = launch.split_screen;
    return facts;
}

}  // namespace trov::race_screen
