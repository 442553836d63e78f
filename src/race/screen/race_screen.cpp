#include "race/screen/race_screen.h"

#include <SDL3/SDL_events.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "app/app.h"
#include "app/ui/ui.h"
#include "audio/audio_engine.h"
#include "core/environment.h"
#include "core/log.h"
#include "core/random.h"
#include "disc/vfs.h"
#include "game/data/catalog.h"
#include "input/input_manager.h"
#include "menu/flow/menu_set.h"
#include "race/screen/race_presence.h"

namespace trov::race_screen {
namespace {

/// The modes of a game request that are races.
constexpr std::array<std::string_view, 13> kSupported = {
    "time_trial",     "free_run",     "single_race",     "two_player_battle", "go_race",
    "go_free_run",    "go_license",   "go_machine_test", "go_preview",        "attract_demo",
    "theater_replay", "theater_demo", "logger"};

}  // namespace

bool is_race_request(const menu::flow::GameRequest& request) {
    return request.kind == menu::flow::GameRequest::Kind::game &&
           std::ranges::find(kSupported, std::string_view(request.action)) != kSupported.end();
}

std::unique_ptr<Screen> make_menu_race_screen(const menu::flow::GameRequest& request) {
    return std::make_unique<RaceScreen>(MenuLaunch{request});
}

RaceScreen::RaceScreen() : logs(env_is_set("TROV_RACE_DEBUG")) {}

RaceScreen::RaceScreen(MenuLaunch menu_launch) : RaceScreen() {
    launch.request = std::move(menu_launch.request);
    loading.picture = menu::flow::race_loading_picture();
    launch.from_menu = true;
    setup.preset_from_env = launch.preset.present;
    launch.preset.present = true;
    menu::flow::GameRequest& request = launch.request;
    if (request.action == "theater_replay" || request.action == "logger") {
        launch.from_theater = true;
        launch.preset.replay = request.replay_path;
    } else if (request.action == "theater_demo") {
        launch.from_theater = true;
        launch.demo_name = request.record_code;
        launch.preset.demo = true;
        if (launch.demo_name.size() == 8 && launch.demo_name.starts_with("AT")) {
            // A time trial's demonstration runs on its own course.
            request.action = "time_trial";
            request.course = "tt" + launch.demo_name.substr(2, 2);
            request.record_code.clear();
            request.code.clear();
        } else {
            request.action = "go_license";
            request.quick_run = true;
        }
    }
}

RaceScreen::~RaceScreen() {
    if (!app_) {
        return;
    }
    // A replay shown as film imposes 4:3 on the whole program; it must not outlive the race.
    app_->display.aspect_override.reset();
    view.release();
    app_->resolution.remember_race();
    audio.silence(*app_);
    if (app_->audio) {
        audio.music.stop(*app_->audio);
        audio.sounds.reverb.reset(app_->audio->mixer);
    }
}

void RaceScreen::update(App& app, double dt) {
    frame_dt = dt;
    ++frame_count;
    if (!initialised) {
        // A menu's race shows its loading picture once before the long set-up.
        if ((launch.from_menu || launch.online_race) && !loading.drawn()) {
            return;
        }
        guard_start(app, &RaceScreen::init);
        if (begin_pending) {
            return;
        }
    } else if (begin_pending) {
        begin_pending = false;
        guard_start(app, &RaceScreen::begin);
        return;
    }
    if (failure.shown()) {
        if (failure.closed(app.menu_input.pressed)) {
            app.pop();
        }
        return;
    }
    if (race_loaded == 1) {
        update_drive(app, dt);
    } else {
        update_select(app);
    }
    apply_preset_exits(app, dt);
}

void RaceScreen::apply_preset_exits(App& app, double dt) {
    DebugPreset& preset = launch.preset;
    if (preset.exit_laps > 0 && race_loaded == 1 && !mode.replay_playing && !mode.paused &&
        !mode.quick_menu_open && !exit_transition.running() && run.track &&
        run.track->laps_completed() >= preset.exit_laps) {
        preset.exit_laps = 0;
        pause_exit();
    }
    if (preset.leave > 0 && launch.from_menu && race_loaded == 1 && leave_due()) {
        leave_clock += dt;
        if (leave_clock > preset.leave) {
            leave_clock = 0;
            preset.leave = 0;
            mode.quick_menu_open = false;
            leave(app);
            return;
        }
    }
    if (preset.quit > 0) {
        quit_clock += dt;
        if (quit_clock > preset.quit) {
            logs.log_perf(true, perf_sources());
            app.quit = true;
        }
    }
}

bool RaceScreen::leave_due() const {
    // The run's own replay, watched once its result is replays.kept, counts as the end of the run
    // too.
    const bool watching = mode.replay_playing && replays.kept.last_run_replay &&
                          result.latch.latched && !exit_transition.running();
    return run.finished ? !mode.replay_playing || watching : watching;
}

void RaceScreen::init(App& app) {
    initialised = true;
    app_ = &app;
    if (!app.vfs) {
        failure.message = "No disc loaded";
        fail(failure.message);
        return;
    }
    setup.language = app.language();
    setup.database_loaded = setup.database.try_load(*app.vfs);
    if (setup.database_loaded) {
        game::load_maker_countries(app.vfs->reader(), setup.database,
                                   menu::flow::menu_patches().mbl);
    }
    world.load_car_colors(*app.vfs, setup.database_loaded ? &setup.database : nullptr);
    if (!setup.database_loaded) {
        failure.message = setup.database.player_error();
        log_message(LogLevel::warning, "Race: could not start: %s", failure.message.c_str());
        fail(failure.message);
        return;
    }
    launch.list_entries(setup.database, *app.vfs);
    if (launch.from_menu) {
        launch.resolve_launch(setup.database, *app.vfs, app.config, race_info_random());
    }
    launch.resolve_preset(setup.database, race_info_random(), app.vfs->language());
    mode.attract_demo = launch.attract_demo;
    mode.career_preview = launch.career_preview;
    drivers.controls.automatic = !launch.preset.mt;
    ghosts.option = app.config.get("options", "ghost").value_or("on") != "off";
    cameras.direction.settings = race::ReplaySettings::load(app.config);
    cameras.direction.attract_settings = cameras.direction.settings;
    options = read_race_options(app.config, launch.preset.music, cameras.direction.settings);
    setup.own_launch = OwnLaunch::of(launch);
    audio.load_music(app);
    cameras.take_custom_cameras(app.config);
    cameras.take_view_settings(app.config);
    cameras.restore_views();
    if (launch.preset.cam >= 0) {
        cameras.camera.set_mode(static_cast<race::CameraMode>(std::min(launch.preset.cam, 6)));
    }
    if (launch.from_menu) {
        begin_pending = true;
        return;
    }
    begin(app);
}

void RaceScreen::begin(App& app) {
    if (begin_preset_replay(app)) {
        return;
    }
    if (launch.preset.present && !launch.courses.empty() && !launch.cars.empty()) {
        start(app);
    } else if (launch.courses.empty() || launch.cars.empty()) {
        failure.message = "This disc has no course or no car to race";
    }
    if (race_loaded != 1 && (launch.from_menu || launch.online_race)) {
        log_message(LogLevel::warning, "Race: could not start the menu's race: %s",
                    failure.message.c_str());
        fail(failure.message.empty() ? "The race could not be set up." : failure.message);
    }
}

/// A damaged disc or mod can throw from any load on the way to the race; the race then fails as
/// it does for any other reason, with its selection or failure page.
void RaceScreen::guard_start(App& app, void (RaceScreen::*step)(App&)) {
    try {
        (this->*step)(app);
    } catch (const std::exception& error) {
        failure.message = error.what();
        log_message(LogLevel::warning, "Race: could not start: %s", failure.message.c_str());
        fail(failure.message);
    }
}

void RaceScreen::fail(const std::string& message) {
    // A launch of its own goes back to its selection page, which shows the reason.
    failure.fail(message, launch.from_menu || launch.online_race);
}

void RaceScreen::on_event(App& app, const SDL_Event& event) {
    if (failure.shown()) {
        failure.take_event(event);
        return;
    }
    if (race_loaded == 1) {
        cameras.camera.handle_event(event);
    } else {
        select_page.select_rows.event(event);
    }
    menus.take_pointer_event(event, mode.paused || mode.quick_menu_open);
    const bool pausable = race_loaded == 1 && mode.pausable() && !exit_transition.running();
    if (event.type == SDL_EVENT_DID_ENTER_BACKGROUND && race_loaded == 1 && !mode.paused) {
        open_pause(app);
    } else if (event.type == SDL_EVENT_WINDOW_FOCUS_LOST && pausable && app.input &&
               !app.input->reads_background()) {
        log_message(LogLevel::info, "Race: paused, the window lost the focus");
        open_pause(app);
    }
}

TouchLayout RaceScreen::touch_layout() const {
    if (failure.shown() || race_loaded != 1 || mode.paused || mode.replay_playing ||
        mode.demo_playing || mode.career_preview || mode.quick_menu_open) {
        return TouchLayout::menu;
    }
    return TouchLayout::drive;
}

bool RaceScreen::touch_fades() const {
    return touch_layout() == TouchLayout::menu && race_loaded == 1 && !mode.paused &&
           !mode.quick_menu_open;
}

bool RaceScreen::presence(App&, PresenceText& text) {
    return race_presence(presence_facts(launch, setup, mode, run), text);
}

bool RaceScreen::follows_aspect() const {
    if (failure.shown() || race_loaded == 1) {
        return true;
    }
    return (launch.from_menu || launch.online_race) && failure.message.empty();
}

}  // namespace trov::race_screen
