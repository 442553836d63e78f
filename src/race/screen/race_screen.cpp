// The race screen's own overrides and its life: construction and the first frames, the frame's
// dispatch, events, the developer preset's exits, the selection page of a launch that names no
// race and the rich presence; `RacePicture` draws a frame of the race.

#include "race/screen/race_screen.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include <SDL3/SDL_events.h>

#include "app/app.h"
#include "app/ui/ui.h"
#include "audio/audio_engine.h"
#include "core/config/options_keys.h"
#include "core/log/log.h"
#include "core/maths/random.h"
#include "core/process/environment.h"
#include "disc/vfs.h"
#include "game/data/catalog.h"
#include "input/input_manager.h"
#include "menu/flow/menu_set.h"
#include "menu/flow/screen_transition.h"
#include "net/session/session.h"
#include "race/replay/replay_storage.h"
#include "race/screen/camera_editor_screen.h"
#include "race/screen/facts/menu_facts.h"
#include "race/screen/facts/race_presence.h"
#include "race/screen/hud/race_sources.h"
#include "race/screen/race_online.h"
#include "race/screen/run_steps/field_build.h"
#include "race/screen/run_steps/race_pause.h"
#include "text/disc_jis_table.h"

namespace trov::race_screen {

namespace {

/// The modes of a game request that are races.
constexpr std::array<std::string_view, 13> kSupported = {
    "time_trial",     "free_run",     "single_race",     "two_player_battle", "go_race",
    "go_free_run",    "go_license",   "go_machine_test", "go_preview",        "attract_demo",
    "theater_replay", "theater_demo", "logger"};

/// Runs a step of the set-up. A damaged disc or mod can throw from any load on the way to the
/// race, which then fails as it does for any other reason: gives the reason, logged, and none
/// when the step went through.
std::optional<std::string> start_failure(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Race: could not start: %s", error.what());
        return error.what();
    }
    return std::nullopt;
}

/// A scripted race or replay that never started fails the run, which says why once.
void fail_unstarted_run(App& app, bool started, const std::string& reason) {
    if (!started && !reason.empty() && !app.frame_requests.run_failed) {
        app.fail_scripted_run(reason);
    }
}

/// The screen's own choice of course and car, for a launch that names no race, with `error`
/// under its lists.
void draw_select(Ui& ui, SelectPage& page, const Launch& launch, const std::string& error,
                 bool automatic) {
    page.take_texts(drive_title(launch), error);
    const SelectList courses{
        static_cast<std::int32_t>(launch.courses.size()),
        [&launch](std::int32_t i) { return launch.courses[static_cast<std::size_t>(i)].label; }};
    const SelectList cars{static_cast<std::int32_t>(launch.cars.size()), [&launch](std::int32_t i) {
                              return launch.cars[static_cast<std::size_t>(i)].label;
                          }};
    page.render(ui, courses, cars, launch.course_index, launch.car_index, automatic);
}

/// The saved replay of `file` to watch, with the launch's lists pointed at its course and car and
/// its paint taken as the launch's own, as if the player had chosen them; none when it cannot be
/// watched here, and the reason is then noted for the failure page and shown under the selection
/// page's lists.
std::optional<race::Replay> replay_to_watch(const App& app, const race::ReplayFile& file,
                                            RaceParts& parts, SelectPage& select_page,
                                            FailurePage& failure) {
    Launch& launch = parts.launch;
    LoadedReplay loaded = read_saved_replay(file);
    if (!loaded.replay) {
        failure.note(loaded.error);
        select_page.fail(loaded.error);
        return std::nullopt;
    }
    const race::Replay& replay = *loaded.replay;
    const auto course_exists = [&app](const std::string& course) {
        return app.vfs && !course_path(*app.vfs, course).empty();
    };
    if (!select_entries(replay.course, replay.car, launch.courses, launch.cars, launch.course_index,
                        launch.car_index, course_exists)) {
        failure.note(unknown_entries_text(replay.course, replay.car));
        select_page.fail(failure.reason());
        return std::nullopt;
    }
    // The launch's own paint becomes the replay's, as if the player had chosen it.
    launch.plan.paint = replay.paint;
    parts.setup.own_launch.paint = replay.paint;
    select_page.close_replays();
    return std::move(loaded.replay);
}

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
    loading.take_picture(menu::flow::race_loading_picture());
    launch.from_menu = true;
    launch.launched_by(LaunchKind::menu);
    menu::flow::GameRequest& request = launch.request;
    if (request.action == "theater_replay" || request.action == "logger") {
        launch.from_theater = true;
        launch.plan.replay = request.replay_path;
    } else if (request.action == "theater_demo") {
        launch.from_theater = true;
        launch.demo_name = request.record_code;
        launch.plan.demo = true;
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

RaceScreen::RaceScreen(MenuLaunch menu_launch, race::CustomCamera camera, bool is_new)
    : RaceScreen(std::move(menu_launch)) {
    editor = std::make_unique<EditorHost>(std::move(camera), is_new);
    take_editor_plan(launch.plan);
}

RaceScreen::RaceScreen(const OnlineLaunch& online_launch) : RaceScreen() {
    take_online_launch(launch, online_launch);
    online.take_own_car(online_launch.car_record);
    online.attach(net::online());
    world.take_online_seats(online.seats());
}

RaceScreen::~RaceScreen() {
    if (!app_) {
        return;
    }
    // A replay shown as film imposes 4:3 on the whole program; it must not outlive the race.
    app_->display.lift_aspect();
    capture.leave(*app_);
    view.release();
    app_->resolution.remember_race();
    audio.silence(*app_);
    if (app_->audio) {
        audio.music.stop(*app_->audio);
        audio.sounds.reverb.reset(app_->audio->mixer);
    }
}

void RaceScreen::update(App& app, double dt) {
    frames.dt = dt;
    ++frames.count;
    if (stage == Stage::made) {
        // A menu's race shows its loading picture once before the long set-up.
        if (launch.from_outside() && !loading.drawn()) {
            return;
        }
        if (const std::optional<std::string> error = start_failure([&] { init(app); })) {
            failure.fail(*error, launch.from_outside());
        }
        if (stage == Stage::begin_pending) {
            return;
        }
        if (launch.names_race() && !launch.from_outside()) {
            // The preset's race had its one chance in the first frame; the picture of a shot
            // run is still taken, and the run then ends as failed.
            fail_unstarted_run(app, run.loaded(), failure.reason());
        }
    } else if (stage == Stage::begin_pending) {
        stage = Stage::running;
        if (const std::optional<std::string> error = start_failure([&] { begin(app); })) {
            failure.fail(*error, launch.from_outside());
        }
        return;
    }
    if (failure.shown()) {
        if (app.scripted) {
            // Nobody reads the page in a scripted run: the run ends as failed, and the script's
            // own exits still come.
            fail_unstarted_run(app, false, failure.reason());
            apply_preset_exits(app, dt);
        }
        if (failure.closed(app.menu_input.pressed)) {
            app.pop();
        }
        return;
    }
    if (run.loaded() && editor) {
        const PadState pad = app.input ? app.input->menu_pad() : PadState{};
        carry_out_editor_step(
            app,
            editor->update(app.menu_input, pad,
                           editor_race(cameras, run, world, view, editor.get()), app.config, dt));
    } else if (const std::optional<CaptureStep> exported =
                   capture.run_export(app, run.loaded(), dt)) {
        carry_out(app, *exported);
        // A video's frames run its ticks at their own pace; the scenery then fades by them all.
        frames.dt = exported->frame_time;
    } else if (run.loaded()) {
        update_drive(app, dt);
    } else {
        update_select(app);
    }
    capture.sync_film(app);
    apply_preset_exits(app, dt);
}

void RaceScreen::apply_preset_exits(App& app, double dt) {
    if (presets.laps_done(run.loaded() && !exit_transition.running())) {
        pause_exit(*this, app_);
    }
    if (presets.leave_now(launch.from_menu && run.loaded(), exit_transition.running(), dt)) {
        menus.quick.close();
        leave(app);
        return;
    }
    if (presets.quit_now(dt)) {
        logs.log_perf(true, perf_sources(world, view, audio_of(app_), setup.course_label));
        // The race it was to drive never started: the run ends as failed.
        fail_unstarted_run(app, run.loaded(), failure.reason());
        app.request_quit();
    }
}

void RaceScreen::init(App& app) {
    stage = Stage::running;
    app_ = &app;
    if (!app.vfs) {
        failure.fail("No disc loaded", launch.from_outside());
        return;
    }
    setup.language = app.language();
    setup.jis = text::read_jis_table(*app.vfs);
    setup.database_loaded = setup.database.try_load(*app.vfs);
    if (setup.database_loaded) {
        game::load_maker_countries(app.vfs->reader(), setup.database,
                                   menu::flow::menu_patches().mbl);
    }
    paints.load(*app.vfs, setup.database_loaded ? &setup.database : nullptr);
    if (!setup.database_loaded) {
        failure.fail(setup.database.player_error(), launch.from_outside());
        log_message(LogLevel::warning, "Race: could not start: %s", failure.reason().c_str());
        return;
    }
    launch.list_entries(setup.database, *app.vfs);
    if (launch.from_menu) {
        if (editor) {
            choose_editor_event(setup.database, launch.request);
        }
        launch.resolve_launch(setup.database, *app.vfs, app.config, race_info_random());
        if (!editor && !launch.attract_demo && !launch.from_theater) {
            remember_editor_scene(app, launch.plan);
        }
    }
    if (launch.online_race) {
        take_own_online_car(launch, online.own_car(), setup.database);
    }
    launch.resolve_preset(setup.database, race_info_random(), app.vfs->language());
    mode.take_launch(launch.attract_demo, launch.career_preview);
    drivers.choose_gearbox(!launch.plan.mt);
    ghosts.take_option(app.config.is_on(config::options::ghost));
    cameras.take_replay_settings(race::ReplaySettings::load(app.config));
    options = read_race_options(app.config, launch.plan.music, cameras.direction().settings);
    setup.own_launch = OwnLaunch::of(launch);
    audio.load_music(app);
    cameras.take_custom_cameras(app.config);
    cameras.take_view_settings(app.config);
    cameras.restore_views();
    if (launch.plan.cam >= 0) {
        cameras.show_view(static_cast<race::CameraMode>(std::min(launch.plan.cam, 6)));
    }
    if (launch.from_outside()) {
        stage = Stage::begin_pending;
        return;
    }
    begin(app);
}

void RaceScreen::begin(App& app) {
    if (const std::optional<NamedReplay> named = presets.named_replay(replay_dir(app))) {
        play_named_replay(app, *named);
    } else if (launch.names_race() && !launch.courses.empty() && !launch.cars.empty()) {
        start(app);
        if (editor && run.loaded()) {
            warp(app, EditorHost::warp_seconds(run.time_to_start()));
            editor->start(editor_race(cameras, run, world, view, editor.get()));
            audio.silence(app);
        }
    } else if (launch.courses.empty() || launch.cars.empty()) {
        failure.note("This disc has no course or no car to race");
    }
    if (!run.loaded() && launch.from_outside()) {
        log_message(LogLevel::warning, "Race: could not start the menu's race: %s",
                    failure.reason().c_str());
        failure.fail_as_noted(launch.from_outside());
        if (launch.online_scripted) {
            // Nobody is there to close the page, and the session would wait for it for ever.
            app.fail_scripted_run(failure.reason());
            app.request_quit();
        }
    }
}

void RaceScreen::play_named_replay(App& app, const NamedReplay& named) {
    if (!named.file) {
        failure.note(named.failure);
        return;
    }
    if (const std::optional<race::Replay> replay =
            replay_to_watch(app, *named.file, *this, select_page, failure)) {
        start(app, &*replay);
    }
    if (logger.asked()) {
        const race::ExactFieldOptions options =
            run.exact_options(launch, mode, field_request(app, field_sources(*this, online)));
        carry_out(app, logger.begin(app, options));
    }
}

void RaceScreen::carry_out(App& app, LoggerStep step) {
    const PadState nobody;
    for (;; step = logger.next(app)) {
        switch (step.action) {
        case LoggerStep::Action::restart: {
            const race::Replay again = mode.playback().replay();
            start_playback(app, again);
            break;
        }
        case LoggerStep::Action::tick:
            tick(app, nobody);
            break;
        case LoggerStep::Action::done:
        case LoggerStep::Action::leave:
            return;
        }
    }
}

void RaceScreen::carry_out(App& app, CaptureStep step) {
    for (;;) {
        switch (step.action) {
        case CaptureStep::Action::restart: {
            const race::Replay again = mode.playback().replay();
            step = capture.restarted(app, start_playback(app, again));
            break;
        }
        case CaptureStep::Action::drive:
            frames.dt = step.tick_time;
            update_drive(app, step.tick_time);
            step = capture.driven(app);
            break;
        case CaptureStep::Action::none:
            return;
        }
    }
}

void RaceScreen::on_event(App& app, const SDL_Event& event) {
    if (failure.shown()) {
        failure.take_event(event);
        return;
    }
    if (editor) {
        if (run.loaded()) {
            editor->event(event, editor_race(cameras, run, world, view, editor.get()));
        }
        return;
    }
    capture.take_event(event);
    if (run.loaded()) {
        cameras.take_event(event);
    } else {
        select_page.take_pointer_event(event);
    }
    menus.take_pointer_event(event, mode.paused() || menus.quick.is_open());
    const bool pausable =
        run.loaded() && mode.pausable() && !menus.quick.is_open() && !exit_transition.running();
    if (event.type == SDL_EVENT_DID_ENTER_BACKGROUND && run.loaded() && !mode.paused()) {
        open_pause(app, *this, capture);
    } else if (launch.online_race) {
        // An online race is never paused: only its pads fall silent while the window is away.
        online.take_focus_event(event.type, app.input.get());
    } else if (event.type == SDL_EVENT_WINDOW_FOCUS_LOST && pausable && app.input &&
               !app.input->devices.reads_background()) {
        log_message(LogLevel::info, "Race: paused, the window lost the focus");
        open_pause(app, *this, capture);
    }
}

TouchLayout RaceScreen::touch_layout() const {
    if (failure.shown()) {
        return TouchLayout::menu;
    }
    if (editor) {
        return TouchLayout::none;
    }
    if (capture.photo_open()) {
        return TouchLayout::photo;
    }
    if (!run.loaded() || mode.paused() || mode.replay_playing() || mode.demo_playing() ||
        mode.career_preview() || menus.quick.is_open()) {
        return TouchLayout::menu;
    }
    return TouchLayout::drive;
}

bool RaceScreen::touch_fades() const {
    return touch_layout() == TouchLayout::menu && run.loaded() && !mode.paused() &&
           !menus.quick.is_open();
}

bool RaceScreen::clickable(float x, float y) const {
    return editor && editor->clickable(x, y);
}

bool RaceScreen::presence(App&, PresenceText& text) {
    return race_presence(presence_facts(launch, setup, mode, run), text);
}

bool RaceScreen::follows_aspect() const {
    if (failure.shown() || run.loaded()) {
        return true;
    }
    return launch.from_outside() && failure.reason().empty();
}

void RaceScreen::update_select(App& app) {
    const SelectCommand command = select_page.update(
        app.menu_input, static_cast<std::int32_t>(launch.courses.size()),
        static_cast<std::int32_t>(launch.cars.size()), launch.course_index, launch.car_index);
    switch (command) {
    case SelectCommand::close_screen:
        app.pop();
        break;
    case SelectCommand::toggle_gearbox:
        drivers.toggle_gearbox();
        break;
    case SelectCommand::open_replays:
        select_page.open_replays(race::list_replays(replay_dir(app)));
        break;
    case SelectCommand::start_drive:
        start(app);
        break;
    case SelectCommand::load_replay:
        if (const std::optional<race::Replay> replay =
                replay_to_watch(app, select_page.chosen_replay(), *this, select_page, failure)) {
            start(app, &*replay);
        }
        break;
    case SelectCommand::none:
        break;
    }
}

void RaceScreen::render(App& app, Ui& ui) {
    if (failure.shown()) {
        failure.draw(ui, app.touch_ui);
    } else if (run.loaded()) {
        if (picture.shows_race(app)) {
            // The replay cameras' grade, depth of field and dissolve, for the views it draws.
            const bool dissolve_started = cameras.take_dissolve_start();
            view.take_replay_look(world.effects().sun.params, cameras.director().look(),
                                  mode.replay_playing() || mode.watched(), cameras.camera().focus,
                                  dissolve_started, cameras.direction().dissolve);
        }
        picture.draw(app, ui, app_);
    } else if (launch.from_outside() && failure.reason().empty()) {
        loading.draw(ui);
    } else {
        draw_select(ui, select_page, launch, failure.reason(), drivers.controls().automatic);
    }
}

}  // namespace trov::race_screen
