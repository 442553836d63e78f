/*
 * Gathers what the pause stack, the option panels and the quick menu read of the application, the
 * launch and the run. The filled structs hold plain values next to pointers, so the objects behind
 * those pointers must outlive them. The pad input, the audio engine and the user interface may
 * each be absent; a default pad, a null mixer or a width of 0 then stands in.
 */
#include "race/screen/facts/menu_facts.h"

#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/ui/ui.h"
#include "audio/audio_engine.h"
#include "game/career/zv_mode.h"
#include "input/input_manager.h"
#include "menu/career/zv_mode_session.h"
#include "menu/flow/game_options.h"
#include "menu/flow/pad_word.h"
#include "race/controls/control_mapper.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/replays/demonstrations/licence_runs.h"
#include "race/screen/runs/race_facts.h"
#include "race/screen/runs/solo_runs.h"
#include "race/screen/world/cameras/cameras.h"
#include "race/screen/world/race_options.h"

namespace trov::race_screen {
namespace {

// Menus over a race answer to the menu controls, as every other menu does: in the race layout the
// arrow keys accelerate and brake, and the right trigger is Cross.
const PadState& menu_pad(const App& app) {
    // Static because a reference to it is returned, which must stay valid after the call.
    static const PadState kNone;
    return app.input ? app.input->menu_pad() : kNone;
}

// The career's medal and time at the test, when a career is played.
const game::LicenseResult* held_licence(const std::string& code) {
    const game::ZvModeSession* session = game::zv_mode_session();
    return session ? game::license_result(session->mode.state, code) : nullptr;
}

}  // namespace

PauseFacts pause_facts(const App& app, const PauseRun& run, const RaceOptions& options,
                       const Launch& launch) {
    PauseFacts facts;
    // The menu input, file system and mixer are shared with app by pointer, not copied.
    facts.input = &app.menu_input;
    facts.vfs = app.vfs.get();
    facts.mixer = app.audio ? &app.audio->mixer : nullptr;
    // Only the exact value "off" silences the menus; any other text leaves the sounds on.
    facts.sounds_enabled = menu::flow::option_value(&app.config, "menu_se") != "off";
    facts.keys = menu::flow::pad::menu_keys(menu_pad(app));
    facts.run = run;
    facts.song_shown = app.folders.show_song();
    facts.wide = !options.split_horizontal(app.config, launch.plan.split);
    facts.canvas_width = app.ui ? app.ui->width : 0;
    return facts;
}

// Overwrites the caller's facts and returns that same object, so the reference lives no longer
// than the caller keeps it.
const PanelFacts& panel_facts(PanelFacts& facts, const App& app,
                              const race::ControlMapper& controls, const Cameras& cameras,
                              const RaceOptions& options, const Launch& launch) {
    facts.input = &app.menu_input;
    OptionState& state = facts.options;
    // The gearbox comes from the live controls, music and vibration from the options, and the HUD
    // and split from the launch plan, so a changed switch shows at the next call.
    state.automatic_gearbox = controls.automatic;
    state.live_camera_mode = static_cast<std::uint8_t>(cameras.live_camera_mode());
    state.custom_camera = cameras.camera().custom_id;
    state.music_on = options.race_bgm;
    state.vibration_on = options.vib1;
    state.hud_display_on = launch.plan.hud;
    state.split_preset = launch.plan.split;
    state.split_horizontal = options.split_horizontal(app.config, launch.plan.split);
    // The modes 0 to 4 and then the rig's custom cameras, as the OPTIONS panel offers them.
    fill_camera_choices(facts.cameras, cameras.camera().custom_cameras);
    facts.split_screen = launch.split_screen;
    return facts;
}

// A garage index of 0 or more is enough by itself, so index 0 counts. With -1 the car counts only
// if the Vexlin menus are in use and the request carries parts.
bool career_car(const Launch& launch, bool vexlin_menus) {
    return launch.request.garage_index >= 0 || (vexlin_menus && launch.request.parts.has_value());
}

QuickMenuOpen quick_menu_open(const App& app, const Launch& launch, const RunMode& mode,
                              const Run& run, RaceSetup& setup, const SoloRuns& solo,
                              text::GameFonts& fonts) {
    const Vfs* vfs = app.vfs.get();
    QuickMenuOpen open;
    open.vfs = vfs;
    open.renderer = app.renderer;
    open.fonts = &fonts;
    open.region = setup.language;
    // Set before the fields below that read it: vexlin_menus goes into career_car, and licence
    // decides whether the test's times are filled.
    open.run = quick_menu_run(launch, run, vfs);
    open.kind = run_kind(launch, mode, run);
    open.career_car = career_car(launch, open.run.vexlin_menus);
    open.finished = run.finished();
    open.laps = run.terms().laps;
    open.dirt_course = setup.dirt_course(launch);
    // Outside a licence test these fields keep their defaults.
    if (open.run.licence) {
        open.licence_code = launch.license_event;
        open.licence_title = license_title(launch.license_event);
        open.licence_times[0] = solo.medal_times().gold;
        open.licence_times[1] = solo.medal_times().silver;
        open.licence_times[2] = solo.medal_times().bronze;
        // The career's stored result, null when no career is played, goes in together with the
        // best held by solo. When no best comes back, the medal and time keep their defaults.
        const std::optional<LicenceBest> best =
            card_licence_best(held_licence(launch.license_event), solo.best_licence());
        if (best) {
            open.licence_best_medal = best->medal;
            open.licence_best_time = best->time;
        }
    }
    open.lap_word = setup.text(vfs, "SHORTMENU_LAPS_SINGLE", "Lap", true);
    open.laps_word = setup.text(vfs, "SHORTMENU_LAPS_PLURAL", "Laps", true);
    return open;
}

}  // namespace trov::race_screen
