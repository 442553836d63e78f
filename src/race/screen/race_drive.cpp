// The drive frame: the pads' presses, the pause, the quick menu and what drives behind it, the
// cameras, player two and the rumble around the frame's ticks; and watching a recording.

#include "race/screen/race_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/log/log.h"
#include "core/maths/random.h"
#include "core/time/tick.h"
#include "disc/release/region.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "input/input_manager.h"
#include "menu/flow/pad_bits.h"
#include "race/clock/hitch.h"
#include "race/clock/interpolate.h"
#include "race/menus/quick/quick_rules.h"
#include "race/replay/replay.h"
#include "race/replay/replay_storage.h"
#include "race/scene/course/course_scene.h"
#include "race/screen/drive/drive_presses.h"
#include "race/screen/facts/menu_facts.h"
#include "race/screen/facts/menu_texts.h"
#include "race/screen/hud/logger_feed.h"
#include "race/screen/hud/race_sources.h"
#include "race/screen/replays/recording/latched_replays.h"
#include "race/screen/replays/recording/run_recording.h"
#include "race/screen/results/result_rows.h"
#include "race/screen/run_steps/car_settings_step.h"
#include "race/screen/run_steps/field_build.h"
#include "race/screen/run_steps/preset_views.h"
#include "race/screen/run_steps/race_pause.h"
#include "race/screen/run_steps/watched_steps.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"
#include "sim/field/program/program_choice.h"
#include "sim/record/race_record.h"

namespace trov::race_screen {

namespace {

/// What the cameras read of the run now, with the race's own music and the cut log.
CameraRun camera_run_of(RaceParts& parts, const App* app, const RaceLogs& logs) {
    return camera_run(parts.run, parts.world, parts.mode, parts.launch, parts.audio.music,
                      audio_of(app), logs.race_debug());
}

/// The player's car as it is drawn, between its last two ticks.
void place_drawn_car(Run& run) {
    run.place_drawn_car();
}

/// What the pause reads this frame.
PauseFacts pause_facts_now(const App& app, RaceParts& parts, const CaptureLayer& capture) {
    const PauseRun paused =
        pause_run(parts.launch, parts.mode, parts.run, parts.mode.playback(), capture.offer());
    return pause_facts(app, paused, parts.options, parts.launch);
}

/// A presentation that named a record has ended: the top three show it.
void show_pending_top3(RaceParts& parts) {
    if (parts.result.take_top3_wait() && parts.menus.quick.is_open()) {
        fill_top3(parts.menus.quick.lend_texts(), parts.launch, parts.run, parts.setup);
    }
}

/// The toasts' time and the music, with the song that the preset skips at its time.
void keep_music(App& app, double dt, RaceParts& parts, Toast& toasts) {
    toasts.count_down(dt);
    parts.audio.update_music(app, dt);
    Launch& launch = parts.launch;
    if (launch.plan.skip_at > 0 && parts.run.race_clock() >= launch.plan.skip_at) {
        launch.plan.skip_at = 0;
        parts.audio.skip_song(app, 1, parts.mode.paused());
    }
}

/// Whether Start resumes the race from the pause. At the end of a replay there is nothing to go
/// back to: only the pause's choices lead on.
bool resumes_from_pause(RaceParts& parts, const CaptureLayer& capture,
                        const DrivePresses& presses) {
    return presses.start() && !parts.menus.pause.replay_options_open() &&
           !pause_run(parts.launch, parts.mode, parts.run, parts.mode.playback(), capture.offer())
                .replay_at_end;
}

/// A demonstration that has played to its end leaves to the theater that showed it, else to the
/// menus.
std::optional<PlaybackEnd> demo_end(RaceParts& parts) {
    const RunMode& mode = parts.mode;
    if (!mode.demo_playing() || mode.paused() || !parts.watched.demo().past_end()) {
        return std::nullopt;
    }
    return parts.launch.from_theater ? PlaybackEnd::leave : PlaybackEnd::exit_to_menu;
}

/// The replay keys steer the director while a recording or a preview is filmed; else the pad's
/// view buttons pick the player's view.
void take_camera_keys(RaceParts& parts, const App* app, const RaceLogs& logs,
                      const DrivePresses& presses, const PadState& pad) {
    const RunMode& mode = parts.mode;
    Cameras& cameras = parts.cameras;
    // A preview behind the menus is filmed like the player's own run.
    if (mode.replay_playing() || (mode.demo_playing() && !mode.preview_running()) ||
        mode.career_preview()) {
        cameras.take_replay_keys(presses.replay_keys(), camera_run_of(parts, app, logs).directed);
        cameras.look_ahead();
    } else {
        cameras.take_view_buttons(0, pad, presses.next_view(),
                                  mode.demo_playing() || mode.attract_demo());
    }
}

/// The cameras follow the player, or film the replay and keep a change of its settings.
void follow_with_cameras(App& app, RaceParts& parts, const RaceLogs& logs, const PadState& pad,
                         double dt) {
    const RunMode& mode = parts.mode;
    Cameras& cameras = parts.cameras;
    if (!(mode.replay_playing() || mode.attract_demo())) {
        cameras.follow_player(camera_run_of(parts, &app, logs), pad, dt);
    } else if (cameras.film_replay(camera_run_of(parts, &app, logs), pad, dt)) {
        cameras.direction().settings.save(app.config);
        app.save_config_soon();
    }
}

/// The first pad's rumble and the wheels' force feedback of the frame.
void rumble_pads(App& app, RaceParts& parts, bool muted_away) {
    Drivers& drivers = parts.drivers;
    const RunMode& mode = parts.mode;
    const RaceOptions& options = parts.options;
    const bool quiet = !options.vib1 || mode.hands_off() || !app.input || muted_away;
    if (!app.input) {
        return;
    }
    const std::uint16_t rumble =
        quiet ? 0 : drivers.rumble().rumble(false, app.input->devices.dualsense(0));
    app.input->feedback.set_rumble(0, PadRumble::unpack(rumble));
    const std::optional<WheelFeedback::Seat> second =
        WheelFeedback::second_seat(parts.run, options);
    drivers.play_wheel_feedback(*app.input, WheelFeedback::player_seat(parts.run, options),
                                second ? &*second : nullptr, mode.hands_off() || muted_away);
}

/// A new drive frame: the hitch log's count of its ticks starts again, and the run's intro shows.
void begin_drive_frame(RaceParts& parts, const App* app) {
    // A frame that runs no ticks says so in the hitch log rather than repeating the last ones.
    hitch::ticks = 0;
    hitch::ticks_ms = 0;
    parts.pods.show_intro(pod_run(parts.run, parts.launch, parts.mode, parts.setup, vfs_of(app)),
                          parts.lap_events, parts.menus.quick.is_open());
}

/// A frame of the logger's replay: the pause's facts and sounds it runs with, and its step.
struct LoggerFrame {
    PauseFacts facts;
    std::vector<std::string> sounds;
    LoggerStep step;
};

LoggerFrame logger_frame(App& app, RaceParts& parts, const CaptureLayer& capture, double dt) {
    LoggerFrame frame{.facts = pause_facts_now(app, parts, capture), .sounds = {}, .step = {}};
    parts.menus.pause.load_sounds(frame.facts);
    frame.step = parts.logger.update(app, frame.facts.keys, dt, frame.sounds);
    return frame;
}

/// Start during a career preview, which is only watched, ends it rather than pausing it.
bool start_ends_preview(RaceParts& parts) {
    ExitTransition& exit_transition = parts.exit_transition;
    if (!parts.mode.career_preview()) {
        return false;
    }
    parts.result.end_watched_run(true);
    exit_transition.begin(ExitTransition::Then::run_end);
    return true;
}

/// Player two's drawn car, views, camera and rumble of the frame.
void update_second_player(App& app, RaceParts& parts, const App* screen_app, const RaceLogs& logs,
                          double dt) {
    Drivers& drivers = parts.drivers;
    Run& run = parts.run;
    const RunMode& mode = parts.mode;
    Cameras& cameras = parts.cameras;
    run.place_drawn_second();
    const PadState& pad = player_pad(app, 1);
    const bool next = (drivers.newly_pressed(1, pad.buttons) & pad_bit(PadButton::R1)) != 0;
    cameras.take_view_buttons(1, pad, next, mode.demo_playing() || mode.attract_demo());
    cameras.follow_second(camera_run(run, parts.world, mode, parts.launch, parts.audio.music,
                                     audio_of(screen_app), logs.race_debug()),
                          pad, dt);
    // Only a replay or the option silences player two's pad.
    if (app.input) {
        const bool quiet = !parts.options.vib2 || mode.replay_playing();
        const std::uint16_t rumble =
            quiet ? 0 : drivers.second_rumble().rumble(false, app.input->devices.dualsense(1));
        app.input->feedback.set_rumble(1, PadRumble::unpack(rumble));
    }
}

/// A finished run whose results have been shown, or confirmed, ends with the exit's fade.
void check_run_end(const App& app, RaceParts& parts) {
    ExitTransition& exit_transition = parts.exit_transition;
    const Run& run = parts.run;
    const RunMode& mode = parts.mode;
    const race::RaceField* field = run.field();
    const bool second_finished = run.has_second() && field->second().finish() >= 0;
    if ((!run.finished() && !second_finished) || mode.replay_playing() || mode.quick_menu_shown()) {
        return;
    }
    const bool confirm = menu_confirms(app.menu_input.pressed);
    if (parts.result.results_over(parts.launch, run, parts.solo, parts.hud.results.pages,
                                  confirm)) {
        exit_transition.begin(ExitTransition::Then::run_end);
    }
}

/// What the online layer brought this frame: its lines of text, and the cars of the players who
/// dropped; true when the race is to be left.
bool take_online_news(const OnlineNews& news, Toast& toasts, World& world) {
    for (const std::string& text : news.withdrawn) {
        toasts.withdraw(text);
    }
    for (const std::string& text : news.toasts) {
        toasts.show(text);
    }
    for (const int slot : news.dropped_slots) {
        world.drop_opponent_model(slot);
    }
    return news.leave;
}

}  // namespace

void RaceScreen::update_drive(App& app, double dt) {
    RaceParts& parts = *this;
    begin_drive_frame(parts, app_);
    if (frame_taken_before_pad(app, dt)) {
        return;
    }
    const PadState& pad = player_pad(app, 0);
    const DrivePresses presses{drivers.newly_pressed(0, pad.buttons), app.menu_input.pressed};
    if (mode.paused() && update_paused(app, dt, presses)) {
        return;
    }
    if (menus.quick.is_open()) {
        update_behind_menu(app, dt);
        update_quick_menu(app, dt);
        return;
    }
    if (const std::optional<PlaybackEnd> end = demo_end(parts)) {
        carry_out(app, *end);
        return;
    }
    if (presses.start()) {
        if (!start_ends_preview(parts)) {
            open_pause(app, *this, capture);
        }
        return;
    }
    take_camera_keys(parts, app_, logs, presses, pad);
    ghosts.toggle(presses, mode, run_facts(launch, mode, run));
    run_ticks(app, dt);
    if (!run.loaded()) {
        return;
    }
    if (pods.run_over(pod_run(run, launch, mode, setup, vfs_of(app_)),
                      menu_confirms(app.menu_input.pressed), exit_transition.running())) {
        exit_transition.begin(ExitThen::run_end);
    }
    carry_out(app, replays.end_of_playback(mode.paused(), launch.from_theater));
    check_run_end(app, *this);
    place_drawn_car(run);
    follow_with_cameras(app, parts, logs, pad, dt);
    if (run.has_second()) {
        update_second_player(app, parts, app_, logs, dt);
    }
    audio.update_frame(app, dt);
    rumble_pads(app, parts, online.rumble_muted());
}

bool RaceScreen::frame_taken_before_pad(App& app, double dt) {
    if (launch.online_race) {
        OnlineNews news;
        const bool going = online.update(online_run(run), dt, news);
        if (take_online_news(news, toasts, world) && app_ != nullptr) {
            leave(*app_);
        }
        if (!going) {
            return true;
        }
    }
    if (replays.take_auto_replay()) {
        start_auto_replay(app);
        return true;
    }
    if (exit_transition.running()) {
        if (const std::optional<ExitThen> then = exit_transition.step()) {
            carry_out(app, *then);
        }
        return true;
    }
    show_pending_top3(*this);
    if (const DemoEnd end = watched.attract_demo_over(app.menu_input.pressed); end.over) {
        result.end_watched_run(end.ended_by_start);
        leave(app);
        return true;
    }
    // A page of the car's settings that was open over the race has closed.
    const CarSettingsStep settings =
        take_changed_car_settings(*this, quick_menu_run(launch, run, vfs_of(app_)).vexlin_menus);
    if (settings.rebuild != CarSettingsStep::Rebuild::none) {
        restart(false);
        if (!run.player_vehicle()) {
            return true;
        }
        if (settings.rebuild == CarSettingsStep::Rebuild::prerace_menu) {
            open_prerace_menu(app);
        } else {
            menus.quick.open();
        }
    }
    if (settings.applied) {
        toasts.show("Settings applied");
    }
    keep_music(app, dt, *this, toasts);
    if (PresetExits::pause_due(launch.plan, run.race_clock(), mode.paused(),
                               menus.quick.is_open())) {
        open_pause(app, *this, capture);
        return true;
    }
    if (!logger.running()) {
        return false;
    }
    const LoggerFrame frame = logger_frame(app, *this, capture, dt);
    carry_out(app, frame.step);
    menus.pause.play_sounds(frame.facts, frame.sounds);
    if (frame.step.action == LoggerStep::Action::leave) {
        leave(app);
    }
    return true;
}

bool RaceScreen::update_paused(App& app, double dt, const DrivePresses& presses) {
    if (const std::optional<CaptureStep> step = capture.update_paused(app, dt)) {
        carry_out(app, *step);
        return true;
    }
    // The capture may have closed the pause, and the frame drives on.
    if (!mode.paused()) {
        return false;
    }
    const bool resumes = resumes_from_pause(*this, capture, presses);
    // The camera looks ahead again while the race stands.
    cameras.look_ahead();
    if (resumes) {
        mode.resume();
        return true;
    }
    // An online race goes on behind the pause, with nobody at the pad.
    if (launch.online_race && run.loaded()) {
        run_ticks(app, dt);
        place_drawn_car(run);
    }
    if (!menu_pointer(app)) {
        carry_out(app, menus.pause.update(pause_facts_now(app, *this, capture), dt));
    }
    return true;
}

void RaceScreen::carry_out(App& app, ExitThen then) {
    if (then == ExitThen::run_end) {
        after_run(app);
        return;
    }
    if (mode.demo_playing()) {
        // The menu that started the demonstration is still there, behind it; one started by the
        // preset has none, and gets the menu of its run.
        carry_out(app, watched.end_demo());
        if (menus.quick.prerace_mode()) {
            open_prerace_menu(app);
        } else if (!watched.demo_started_from_menu()) {
            open_quick_menu(app);
        } else if (quick_menu_run(launch, run, vfs_of(app_)).licence) {
            // The quick menu is up again over the run that the demonstration reset, with the
            // preview of the player's run, which stopped for the demonstration, beside it.
            mode.note_quick_menu_shown();
            carry_out(app, watched.start_preview(vfs_of(app_)));
        }
        return;
    }
    mode.stop_playback();
    cameras.back_to_live(world.player_visual());
    replays.exit_at_replay_end(false);
    run.restore_lap_times(replays.kept_lap_times());
    audio.silence(app);
    open_quick_menu(app);
}

void RaceScreen::carry_out(App& app, PlaybackEnd end) {
    switch (end) {
    case PlaybackEnd::exit_to_menu:
        exit_transition.begin(ExitThen::to_menu);
        break;
    case PlaybackEnd::leave:
        leave(app);
        break;
    case PlaybackEnd::pause:
        toasts.show("End of replay");
        open_pause(app, *this, capture);
        break;
    case PlaybackEnd::none:
        break;
    }
}

void RaceScreen::update_behind_menu(App& app, double dt) {
    if (mode.preview_running()) {
        // The preview runs to its end and starts again, so nothing stops its ticks early.
        const bool always = true;
        if (drive_unattended(app, dt, always)) {
            cameras.film_preview(camera_run(run, world, mode, launch, audio.music, audio_of(app_),
                                            logs.race_debug()),
                                 dt);
            carry_out(app, watched.loop_preview());
        }
    } else if (mode.menu_backdrop() && !menus.panel_open()) {
        if (drive_unattended(app, dt, mode.menu_backdrop())) {
            cameras.film_backdrop(camera_run(run, world, mode, launch, audio.music, audio_of(app_),
                                             logs.race_debug()),
                                  dt);
        }
    }
}

void RaceScreen::carry_out(App& app, const WatchedStep& step) {
    begin_watched_step(*this, step);
    switch (step.action) {
    case WatchedStep::Action::restart: {
        // A retry is a run of its own and reports itself; what drives behind the menus is not,
        // so the run the player drove stays the one posted, its distance counted from its own
        // start.
        LatchedResult::Held held = result.hold();
        restart(false);
        result.restore(std::move(held));
        break;
    }
    case WatchedStep::Action::play_set_aside:
        if (const std::optional<race::Replay> own_run = replays.latched().backdrop_replay()) {
            start_playback(app, *own_run);
        }
        break;
    case WatchedStep::Action::play_own_run:
        start_playback(app, replays.finished_recording());
        break;
    case WatchedStep::Action::none:
        break;
    }
    settle_watched_step(*this, step);
    if (step.silence) {
        audio.silence(app);
    }
    if (step.restart_director) {
        cameras.restart_director(
            camera_run(run, world, mode, launch, audio.music, audio_of(app_), logs.race_debug())
                .directed);
        run.restart_clock();
    }
}

void RaceScreen::watch_replay(App& app) {
    if (mode.playback().playing() || replays.recorded_ticks() == 0) {
        return;
    }
    result.take(menus.quick.kept_rows());
    start_playback(app, replays.finished_recording());
}

bool RaceScreen::start_playback(App& app, const race::Replay& replay) {
    if (!run.loaded()) {
        return false;
    }
    std::string refusal;
    if (!can_play(replay, app_, run, &refusal)) {
        log_message(LogLevel::info, "Replay: %s", refusal.c_str());
        toasts.show(refusal);
        return false;
    }
    upkeep.take_live_condition(run.player_vehicle());
    mode.begin_playback(replay);
    if (run.terms().event_race) {
        take_replay_setup(replay, launch, setup);
        paints.repeat_replay(replay.random_state);
    }
    bool built = false;
    try {
        FieldOutcome field = build_run_field(app, *this, field_sources(*this, online), toasts);
        if (!field.built()) {
            failure.note(std::move(*field.failure));
        }
        built = field.built() && run.player_vehicle();
    } catch (const std::exception& error) {
        failure.note(error.what());
        log_message(LogLevel::warning, "Race: could not start: %s", error.what());
    }
    if (!built) {
        // The recorded race cannot be watched here: the live run goes on.
        mode.stop_playback();
        restart(false);
        return false;
    }
    upkeep.seed_replay_condition(run.player_vehicle(), replay.engine);
    start_run();
    audio.music.restart_cues();
    if (mode.attract_demo() || mode.menu_backdrop()) {
        hud.clocks.drop_title();
    } else {
        hud.clocks.start(race::RunKind::plain_race,
                         title_facts(setup, launch, mode, run, replay.start_speed));
    }
    cameras.start_replay_view();
    cameras.snap_player(run.player_vehicle()->state());
    cameras.restart_director(
        camera_run(run, world, mode, launch, audio.music, audio_of(app_), logs.race_debug())
            .directed);
    run.restart_clock();
    replays.stop_recording();
    mode.playback().log_start();
    return true;
}

void RaceScreen::stop_playback() {
    mode.stop_playback();
    cameras.back_to_live(world.player_visual());
    restart(false);
}

void RaceScreen::start_auto_replay(App& app) {
    audio.silence(app);
    audio.stop_music(app);
    watch_replay(app);
    replays.exit_at_replay_end(mode.playback().playing());
    if (!mode.playback().playing()) {
        open_quick_menu(app);
        return;
    }
    take_preset_replay_views(
        *this, camera_run(run, world, mode, launch, audio.music, audio_of(app_), logs.race_debug())
                   .directed);
    toasts.show_if(presets.save_watched(replay_dir(app)));
    if (launch.plan.rwarp > 0) {
        warp(app, launch.plan.rwarp);
    }
}

}  // namespace trov::race_screen
