// Replays and demonstrations: watching the run's recording or a saved one and its end, the replay
// settings, what the developer preset asks of a race once it has loaded, the disc's demonstrations
// and the previews behind the licence and career menus.

#include "race/screen/race_screen.h"

#include <algorithm>
#include <vector>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/log.h"
#include "core/random.h"
#include "core/tick.h"
#include "disc/region.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "menu/flow/pad_bits.h"
#include "race/menus/quick/quick_rules.h"
#include "race/replay/replay_storage.h"
#include "race/screen/race_sources.h"
#include "race/screen/replays/kept_replays.h"
#include "race/screen/replays/run_recording.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"
#include "sim/field/program/program_choice.h"
#include "sim/record/race_record.h"

namespace trov::race_screen {

namespace {

// Moves the screen between the live run, a replay of it and a demonstration. start_playback is the
// way into a replay: it checks the recording, rebuilds the car from it and puts the live run back
// if that fails; stop_playback, return_to_menu and the end functions are the ways out.
// Demonstrations and menu previews restart the run behind the scenes instead, so they keep its
// recording and result aside first. All of them share the playing flags in mode, the remembered
// live camera mode and the kept recording, and the order in which these change matters.
constexpr std::int32_t kFlyingStart = 3;

}  // namespace

void RaceScreen::restart_director() {
    // The director works on a view of the run put together at the call, so it must be called again
    // once the car or the run has been replaced, as start_playback and start_demo do at their end.
    cameras.direction.restart_director(
        cameras.director,
        camera_run(run, world, mode, launch, audio.music, engine(), logs.race_debug()).directed);
    run.race_clock = 0;
}

void RaceScreen::apply_replay_settings(App& app, const race::ReplaySettings& settings) {
    cameras.direction.apply_settings(
        cameras.director,
        camera_run(run, world, mode, launch, audio.music, engine(), logs.race_debug()).directed,
        settings);
    // What is saved, and copied to the options below, is the settings as they stand after
    // apply_settings, not the argument.
    cameras.direction.settings.save(app.config);
    app.save_config();
    options.replay_se = cameras.direction.settings.se;
}

void RaceScreen::apply_replay_presets() {
    const DebugPreset& preset = launch.preset;
    // A negative value means the preset leaves that choice alone. One of the two at 0 or more is
    // enough to go on, but only while a replay or demonstration plays.
    if ((preset.rmode < 0 && preset.rtarget < 0) || (!mode.replay_playing && !mode.demo_playing)) {
        return;
    }
    cameras.take_preset_views(
        preset.rmode, preset.rtarget,
        camera_run(run, world, mode, launch, audio.music, engine(), logs.race_debug()).directed);
    run.race_clock = 0;
}

void RaceScreen::watch_replay(App& app) {
    if (replays.playback.playing() || replays.recorder.replay.inputs.empty()) {
        return;
    }
    // The result is taken while the driven run still stands, since start_playback rebuilds the car
    // and resets the run's state.
    result.take(menus.quick.kept_rows);
    start_playback(app, replays.finished_recording());
}

// Collects the facts and leaves the verdict to play_refusal. The fingerprint is looked up only
// once the program data has loaded and the replay has a record; in other cases it counts as
// unknown. The message is written only on a refusal, and may be null.
bool RaceScreen::can_play(const race::Replay& replay, std::string* message) {
    std::string failure;
    PlayCheck check;
    check.has_app = app_ != nullptr;
    check.program_data = app_ && app_->vfs && run.load_program_data(*app_->vfs, failure);
    check.fingerprint_known =
        check.program_data && replay.record &&
        race::record_program_data(run.program_data, replay.record->program_fingerprint) != nullptr;
    const std::optional<std::string> refusal = play_refusal(replay, check);
    if (refusal && message) {
        *message = *refusal;
    }
    return !refusal;
}

bool RaceScreen::start_playback(App& app, const race::Replay& replay) {
    if (race_loaded != 1) {
        return false;
    }
    std::string refusal;
    if (!can_play(replay, &refusal)) {
        log_message(LogLevel::info, "Replay: %s", refusal.c_str());
        toasts.show(refusal);
        return false;
    }
    // Has to come before build_vehicle, while player_vehicle is still the car of the live run.
    condition.take_live(run.player_vehicle);
    replays.playback.begin(replay);
    mode.replay_playing = true;
    // Comes before build_vehicle, so that the car and its opponents are built from the recorded
    // event, grid and paints.
    if (run.event_race) {
        take_replay_setup(replay);
    }
    bool built = false;
    try {
        built = build_vehicle(app) && run.player_vehicle;
    } catch (const std::exception& error) {
        failure.message = error.what();
        log_message(LogLevel::warning, "Race: could not start: %s", failure.message.c_str());
    }
    if (!built) {
        // The recorded race cannot be watched here: the live run goes on.
        replays.playback.stop();
        mode.replay_playing = false;
        // The flag is cleared first, so restart does not take its way back from a replay: the
        // camera has not been switched yet and needs no return.
        restart(false);
        return false;
    }
    condition.seed(run.player_vehicle, replay.engine, false);
    reset_run_state();
    audio.music.restart_cues();
    if (mode.attract_demo || mode.menu_backdrop) {
        hud.clocks.drop_title();
    } else {
        start_hud_clocks(race::RunKind::plain_race, replay.start_speed);
    }
    race::CameraRig& rig = cameras.camera;
    // live_camera_mode is what later returns to the player's view, so it is written only when the
    // rig is not on replay_tv already; otherwise replay_tv itself would be remembered as the
    // player's choice. With the driver view on, the rig keeps its mode.
    if (rig.mode != race::CameraMode::replay_tv && !cameras.direction.driver_view) {
        cameras.live_camera_mode = rig.mode;
        rig.set_mode(race::CameraMode::replay_tv);
    }
    rig.snap(run.player_vehicle->state());
    restart_director();
    replays.recorder.stop();
    replays.playback.log_start();
    return true;
}

void RaceScreen::take_replay_setup(const race::Replay& replay) {
    launch.event_id = replay.event;
    launch.opponent_ids = replay.opponents;
    launch.opponent_paints = replay.opponent_paints;
    world.paint_draw.repeat_replay(replay.random_state);
    setup.setup_from_replay = true;
}

void RaceScreen::stop_playback() {
    replays.playback.stop();
    mode.replay_playing = false;
    // restart returns the camera only while replay_playing is still set. It is already cleared
    // here, so the camera has to be brought back by hand.
    cameras.back_to_live(world.player_visual.get());
    restart(false);
}

void RaceScreen::end_replay(App& app) {
    (void)app;
    // A replay meant to end in the menu fades out through the transition and is not stopped here;
    // other replays give way to a new live run.
    if (replays.exit_at_replay_end) {
        exit_transition.begin(ExitThen::to_menu);
        return;
    }
    stop_playback();
}

void RaceScreen::return_to_menu(App& app) {
    if (mode.demo_playing) {
        // The menu that started the demonstration is still there, behind it; one started by the
        // preset has none, and gets the menu of its run.
        end_demo(app);
        if (menus.quick.prerace_mode) {
            open_prerace_menu(app);
        } else if (!demo.started_from_menu) {
            open_quick_menu(app);
        }
        return;
    }
    replays.playback.stop();
    mode.replay_playing = false;
    cameras.back_to_live(world.player_visual.get());
    replays.exit_at_replay_end = false;
    // Unlike stop_playback this does not restart the run, so its lap times are put back from the
    // kept copy before the menu opens.
    run.lap_times = replays.kept_lap_times;
    audio.silence(app);
    open_quick_menu(app);
}

void RaceScreen::start_auto_replay(App& app) {
    replays.auto_replay_pending = false;
    audio.silence(app);
    audio.stop_music(app);
    watch_replay(app);
    // watch_replay returns nothing, so playing() tells whether it began. With an empty recording
    // or a refused one the menu opens at once.
    replays.exit_at_replay_end = replays.playback.playing();
    if (!replays.playback.playing()) {
        open_quick_menu(app);
        return;
    }
    apply_replay_presets();
    // A run that apply_preset_replays already saved after its finish is not saved a second time.
    // The mark serves once and is cleared below.
    if (launch.preset.save && !replays.preset_saved_run_end) {
        toasts.show_if(replays.save_current(replay_dir(app)));
    }
    replays.preset_saved_run_end = false;
    if (launch.preset.rwarp > 0) {
        warp(app, launch.preset.rwarp);
    }
}

// Returns true whenever the preset names a replay, even one that is not found; false means only
// that none was asked for.
bool RaceScreen::begin_preset_replay(App& app) {
    if (launch.preset.replay.empty()) {
        return false;
    }
    const std::optional<race::ReplayFile> file =
        RunReplays::preset_file(replay_dir(app), launch.preset.replay);
    if (!file) {
        failure.message = "replay not found: " + launch.preset.replay;
        log_message(LogLevel::warning, "Race: %s", failure.message.c_str());
        return true;
    }
    replays.preset_replay_pending = true;
    load_replay_file(app, *file);
    return true;
}

bool RaceScreen::apply_preset_replays(App& app) {
    bool applied = false;
    if (replays.preset_replay_pending) {
        replays.preset_replay_pending = false;
        if (replays.playback.playing()) {
            apply_replay_presets();
            applied = true;
            if (launch.preset.rwarp > 0) {
                warp(app, launch.preset.rwarp);
            }
        }
    }
    // A replay begun by the branch above is still playing, so it is not started over.
    if (launch.preset.watch && !replays.playback.playing()) {
        watch_replay(app);
        apply_replay_presets();
        applied = true;
        if (replays.playback.playing() && launch.preset.rwarp > 0) {
            warp(app, launch.preset.rwarp);
        }
    }
    if (launch.preset.save) {
        toasts.show_if(replays.save_current(replay_dir(app)));
        // Only a save made after the finish of a driven run sets the mark. One made halfway leaves
        // it false, and start_auto_replay then saves the whole run.
        replays.preset_saved_run_end = run.finished && !replays.playback.playing();
    }
    return applied;
}

void RaceScreen::check_replay_end(App& app) {
    if (!replays.playback.playing()) {
        return;
    }
    // This branch returns whether or not the replay is over, so a replay that leaves for the menu
    // never reaches the closing message and the pause page below.
    if (replays.exit_at_replay_end && !mode.paused) {
        if (race::replay_over(race::PlayMode::watched, replays.playback.at_end())) {
            exit_transition.begin(ExitThen::to_menu);
        }
        return;
    }
    if (!replays.playback.at_end() || mode.paused) {
        return;
    }
    if (launch.from_theater) {
        leave(app);
        return;
    }
    // The exact comparison decides when it has an answer; without one, the car's final position is
    // compared with the recorded one.
    const std::optional<bool> race_matches = race::exact_playback_matches(*run.active_field());
    Playback::log_final_check(race_matches.value_or(
        replays.playback.final_position_matches(run.player_vehicle->state().position)));
    toasts.show("End of replay");
    open_pause(app);
}

namespace {

// The highest mode a preset may choose: a larger number is brought down to this one before the
// cast.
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
    // Skipped when apply_preset_replays has already done it, as a second pass would take the views
    // again and set the race clock back to 0.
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

// Order matters: the mode is set and the car bound before the rig snaps to the drawn state, and
// one tick with an empty pad then settles the view, so the first picture does not need a running
// race.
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
    // An empty tick first, so that a button held earlier does not swallow the first press. For 2
    // rows the panel gets 0, down, 0, down, 0; for 0 rows it is only opened.
    panel.tick(0);
    for (std::int32_t step = 0; step < rows; ++step) {
        panel.tick(menu::flow::pad::kDown);
        panel.tick(0);
    }
}

void RaceScreen::begin_license() {
    solo.medal_times = {};
    const std::string name =
        demo_name_of(launch.license_event, launch.demo_name, launch.time_trial_event,
                     game::time_trial_index(launch.time_trial_event) >= 0);
    if (!name.empty() && !demo.demo_tried && app_ && app_->vfs) {
        // Marked before the load, so a demonstration that could not be loaded is not looked for
        // again at the next call.
        demo.demo_tried = true;
        const Vfs& vfs = *app_->vfs;
        std::string failure;
        const bool program =
            setup.database.event(name) != nullptr && run.load_program_data(vfs, failure);
        const race::SparkPointSource sparks = [this, &vfs](const std::string& model) {
            return world.car_spark_points(vfs, model);
        };
        demo.found = load_demonstration(vfs, name, setup.database,
                                        program ? run.program_data.get() : nullptr, sparks);
    }
    // Cleared before the early return, so a run without a licence event does not keep the last
    // licence's state.
    solo.license_run = {};
    const data::Event* event =
        launch.license_event.empty() ? nullptr : setup.database.event(launch.license_event);
    if (event == nullptr) {
        return;
    }
    solo.medal_times = race::license_times(*event);
    // Both parts are needed: a start of type 3 with a start value of 0 is not a flying one.
    const bool flying =
        launch.event_start.type == kFlyingStart && launch.event_start.start_value > 0;
    solo.license_run = licence_run_for(*event, flying);
}

void RaceScreen::start_demo() {
    if (!run.track || !run.player_vehicle) {
        return;
    }
    if (!demo.holds()) {
        // Without the disc's demonstration the player's own run is shown.
        if (run.finished) {
            result.take(menus.quick.kept_rows);
        }
        mode.quick_menu_open = false;
        if (app_) {
            start_playback(*app_, replays.finished_recording());
        }
        // start_playback may refuse, and replay_playing tells. If it did, the quick menu opens
        // again; if not, the replay ends in the menu unless it was started from the theater.
        replays.exit_at_replay_end = mode.replay_playing && !launch.from_theater;
        mode.quick_menu_open = !mode.replay_playing;
        return;
    }
    // Read before the menu is closed below: return_to_menu uses it to decide whether a menu has to
    // be opened. The recording is likewise kept before the restart, which begins a new one.
    demo.started_from_menu = mode.quick_menu_open;
    replays.kept.backdrop_replay = replays.finished_recording();
    mode.quick_menu_open = false;
    mode.demo_playing = true;
    restart_keeping_result();
    demo.demo_index = 0;
    demo.licence_demo_logged = false;
    race::CameraRig& rig = cameras.camera;
    if (rig.mode != race::CameraMode::replay_tv) {
        cameras.live_camera_mode = rig.mode;
    }
    rig.set_mode(race::CameraMode::replay_tv);
    restart_director();
}

void RaceScreen::end_demo(App& app) {
    mode.demo_playing = false;
    restart_keeping_result();
    cameras.camera.set_mode(cameras.live_camera_mode);
    // Has to follow the restart, which begins a recording of its own; done earlier, the restored
    // one would be lost.
    replays.kept.restore_pre_demo(replays.recorder);
    audio.silence(app);
    mode.quick_menu_open = true;
}

void RaceScreen::start_preview() {
    if (!run.track || !run.player_vehicle || mode.preview_running) {
        return;
    }
    if (vexlin_menus(launch, vfs()) && launch.request.lead_car) {
        return;
    }
    // The player's own run is preferred as the backdrop; a demonstration stands in when nothing
    // was recorded, the licence was left unfinished or quick_menu_shown is not set.
    if (mode.quick_menu_shown && !replays.recorder.replay.inputs.empty() &&
        !result.licence_unfinished) {
        replays.kept.backdrop_replay = replays.finished_recording();
        mode.preview_running = true;
        demo.preview_own_run = true;
        if (app_) {
            start_playback(*app_, *replays.kept.backdrop_replay);
        }
        mode.quick_menu_shown = true;
        mode.quick_menu_open = true;
    } else {
        if (!demo.holds()) {
            return;
        }
        replays.kept.backdrop_replay = replays.finished_recording();
        mode.demo_playing = true;
        mode.preview_running = true;
        restart_keeping_result();
        mode.quick_menu_open = true;
        demo.demo_index = 0;
        demo.licence_demo_logged = false;
        if (cameras.camera.mode != race::CameraMode::replay_tv) {
            return;
        }
    }
    cameras.camera.set_mode(cameras.live_camera_mode);
}

void RaceScreen::stop_preview(App& app) {
    if (!mode.preview_running) {
        return;
    }
    mode.preview_running = false;
    if (demo.preview_own_run) {
        demo.preview_own_run = false;
        replays.playback.stop();
        mode.replay_playing = false;
    } else {
        mode.demo_playing = false;
    }
    // The restart may change this flag, so it is read before and written back after: the menu
    // stays as open or closed as it was.
    const bool menu_open = mode.quick_menu_open;
    restart_keeping_result();
    mode.quick_menu_open = menu_open;
    cameras.camera.set_mode(cameras.live_camera_mode);
    replays.kept.restore_pre_demo(replays.recorder);
    audio.silence(app);
}

}  // namespace trov::race_screen
