// The drive frame and its ticks: the pads, the field stepped with what the recorder keeps, the lap
// events; what drives behind the menus once a run is over, with nobody at the pad; and watching
// a recording.

#include "race/screen/race_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <SDL3/SDL_timer.h>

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
#include "race/screen/hud/logger_feed.h"
#include "race/screen/hud/race_sources.h"
#include "race/screen/menu_facts.h"
#include "race/screen/menu_texts.h"
#include "race/screen/replays/kept_replays.h"
#include "race/screen/replays/run_recording.h"
#include "race/screen/results/result_rows.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"
#include "sim/field/program/program_choice.h"
#include "sim/record/race_record.h"

namespace trov::race_screen {

namespace {

const PadState& player_pad(const App& app, int player) {
    static const PadState kNone;
    return app.input ? app.input->players[player].race_pad : kNone;
}

/// Logs a lap or the finish of the player's, and marks a completed lap in the recording and for
/// the ghosts.
void note_tick_news(const Run::StepNews& news, Run& run, const Launch& launch, const RunMode& mode,
                    const std::string& car_label, race::ReplayRecorder& recorder, Ghosts& ghosts) {
    if (news.lap_completed) {
        log_message(LogLevel::info, "Race: lap %zu %s %.3f s", run.lap_times.size(),
                    car_label.c_str(), run.lap_times.back());
        recorder.lap(run.lap_times.back(), static_cast<std::uint32_t>(run.lap_start_tick),
                     static_cast<std::uint32_t>(recorder.replay.inputs.size()));
        ghosts.mark_lap(run.lap_times.back(), ghost_run(launch, mode, run));
        run.lap_start_tick = static_cast<std::int32_t>(recorder.replay.inputs.size());
        run.lap_ticks = 1;
    }
    if (news.finished) {
        log_message(LogLevel::info, "Race: finished %d of %d after %d laps (%.3f s)",
                    run.finish_position, run.car_count(), run.laps, run.race_clock);
    }
}

/// What the cameras read of the run now, with the race's own music and the cut log.
CameraRun camera_run_of(RaceParts& parts, const App* app, const RaceLogs& logs) {
    return camera_run(parts.run, parts.world, parts.mode, parts.launch, parts.audio.music,
                      audio_of(app), logs.race_debug());
}

/// The player's car as it is drawn, between its last two ticks.
void place_drawn_car(Run& run) {
    run.drawn_state =
        race::interpolate(run.previous_state, run.player_vehicle->state(),
                          static_cast<float>(run.fixed_step.remainder / run.fixed_step.step));
}

/// What the pause reads this frame.
PauseFacts pause_facts_now(const App& app, RaceParts& parts, const CaptureLayer& capture) {
    const PauseRun paused =
        pause_run(parts.launch, parts.mode, parts.run, parts.replays.playback, capture.offer());
    return pause_facts(app, paused, parts.options, parts.launch);
}

/// A presentation that named a record has ended: the top three show it.
void show_pending_top3(RaceParts& parts) {
    if (std::exchange(parts.result.top3_pending, false) && parts.mode.quick_menu_open) {
        fill_top3(parts.menus.quick.quick_menu.texts, parts.launch, parts.run, parts.setup);
    }
}

/// The toasts' time and the music, with the song that the preset skips at its time.
void keep_music(App& app, double dt, RaceParts& parts, Toast& toasts) {
    toasts.count_down(dt);
    parts.audio.update_music(app, dt);
    Launch& launch = parts.launch;
    if (launch.preset.skip_at > 0 && parts.run.race_clock >= launch.preset.skip_at) {
        launch.preset.skip_at = 0;
        parts.audio.skip_song(app, 1, parts.mode.paused);
    }
}

/// Whether Start resumes the race from the pause. At the end of a replay there is nothing to go
/// back to: only the pause's choices lead on.
bool resumes_from_pause(RaceParts& parts, const CaptureLayer& capture,
                        const DrivePresses& presses) {
    return presses.start() && !parts.menus.pause.replay_options_open() &&
           !pause_run(parts.launch, parts.mode, parts.run, parts.replays.playback, capture.offer())
                .replay_at_end;
}

/// A demonstration that has played to its end leaves to the theater that showed it, else to the
/// menus.
std::optional<PlaybackEnd> demo_end(RaceParts& parts) {
    const RunMode& mode = parts.mode;
    if (!mode.demo_playing || mode.paused || !parts.watched.demo.past_end()) {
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
    if (mode.replay_playing || (mode.demo_playing && !mode.preview_running) ||
        mode.career_preview) {
        cameras.direction.replay_pad(presses.replay_keys(),
                                     camera_run_of(parts, app, logs).directed, cameras.camera,
                                     cameras.director, cameras.live_camera_mode);
        cameras.look_ahead();
    } else {
        cameras.take_view_buttons(0, pad, presses.next_view(),
                                  mode.demo_playing || mode.attract_demo);
    }
}

/// The cameras follow the player, or film the replay and keep a change of its settings.
void follow_with_cameras(App& app, RaceParts& parts, const RaceLogs& logs, const PadState& pad,
                         double dt) {
    const RunMode& mode = parts.mode;
    Cameras& cameras = parts.cameras;
    if (!(mode.replay_playing || mode.attract_demo)) {
        cameras.follow_player(camera_run_of(parts, &app, logs), pad, dt);
    } else if (cameras.film_replay(camera_run_of(parts, &app, logs), pad, dt)) {
        cameras.direction.settings.save(app.config);
        app.save_config();
    }
}

/// The first pad's rumble and the wheels' force feedback of the frame.
void rumble_pads(App& app, RaceParts& parts, Drivers& drivers, bool muted_away) {
    const RunMode& mode = parts.mode;
    const RaceOptions& options = parts.options;
    const bool quiet = !options.vib1 || mode.hands_off() || !app.input || muted_away;
    if (!app.input) {
        return;
    }
    const std::uint16_t rumble = quiet ? 0 : drivers.rumble.rumble(false, app.input->dualsense(0));
    app.input->set_rumble(0, PadRumble::unpack(rumble));
    const std::optional<WheelFeedback::Seat> second =
        WheelFeedback::second_seat(parts.run, options);
    drivers.wheel_feedback.frame(*app.input, WheelFeedback::player_seat(parts.run, options),
                                 second ? &*second : nullptr, mode.hands_off() || muted_away);
}

/// The clocks, the course's animation and the world of one tick; true when the player's car
/// touched a pylon.
bool step_world(RaceParts& parts, double t) {
    World& world = parts.world;
    const RunMode& mode = parts.mode;
    parts.hud.clocks.step();
    if (world.course_scene) {
        world.course_scene->animate(static_cast<float>(t));
    }
    const bool pylon_touched =
        world.update(t, parts.run.player_vehicle, parts.run.active_field(), parts.run.track.get());
    // The heat haze shimmers only over what is watched.
    if (mode.replay_playing || mode.demo_playing || mode.attract_demo || mode.menu_backdrop) {
        world.effects.heat_haze.step();
    }
    return pylon_touched;
}

/// A demonstration that has played to its end steps nothing more.
bool demo_over(RaceParts& parts) {
    const RunMode& mode = parts.mode;
    return !parts.replays.playback.playing() && mode.demo_playing && !mode.preview_running &&
           parts.watched.demo.past_end();
}

/// What drives the player's car this tick: the pad, or the preset's or a demonstration's driver.
TickInputs player_choice(RaceParts& parts, Drivers& drivers, const PadState& pad, double t) {
    Run& run = parts.run;
    const RunMode& mode = parts.mode;
    Launch& launch = parts.launch;
    const bool neutral =
        run.finished || !mode.live() ||
        (run.rolling_start && std::lround(run.active_field()->race_time() * 60) < 300);
    TickInputs chosen = drivers.player_inputs(pad, launch.preset, neutral, t,
                                              race::exact_race_of(*run.active_field()));
    if (!parts.replays.playback.playing()) {
        const bool preset_drives = launch.preset.demo_drive && !mode.menu_backdrop &&
                                   !run.finished && !FlyingStart::running_up(run, launch);
        if (const std::optional<sim::ControlInputs> demo_inputs = parts.watched.demo.take_inputs(
                mode.demo_playing, preset_drives, demo_steer_sign())) {
            chosen.inputs = *demo_inputs;
            chosen.pad = nullptr;
        }
    }
    return chosen;
}

/// The inputs that the player's car steps with: the replay's while one plays, else the chosen
/// ones as the recorder keeps them.
sim::ControlInputs stepped_inputs(RaceParts& parts, race::RaceVehicle& car,
                                  const TickInputs& chosen, bool playing) {
    RunReplays& replays = parts.replays;
    car.set_reverse_request(!playing && chosen.reverse);
    sim::ControlInputs stepped =
        playing ? replays.playback.next_inputs() : replays.recorder.record(chosen.inputs);
    if (!playing) {
        replays.recorder.set_reverse(chosen.reverse);
    }
    parts.run.previous_state = car.state();
    car.set_pad(playing ? nullptr : chosen.pad);
    return stepped;
}

/// Player two's inputs of the tick, where there is a player two.
sim::ControlInputs second_player_inputs(RaceParts& parts, Drivers& drivers, const App& app) {
    Run& run = parts.run;
    sim::ControlInputs second_inputs;
    if (race::RaceField* field = run.has_second() ? run.field.get() : nullptr) {
        run.second_previous_state = field->second_state();
        const bool neutral = parts.mode.watched() || field->second_finish() >= 0;
        second_inputs = drivers.step_second(*field, player_pad(app, 1), parts.launch.preset,
                                            neutral, parts.replays.recorder);
    }
    return second_inputs;
}

/// Steps the player's car between the online race's two exchanges, and records the tick unless a
/// replay plays; the recording may take the pad's own frame into `stepped`.
void step_player_car(RaceParts& parts, OnlineRace& online, race::RaceVehicle& car,
                     sim::ControlInputs& stepped, const TickInputs& chosen, bool playing,
                     double t) {
    const bool online_race = parts.launch.online_race;
    if (online_race) {
        online.before_step(online_run(parts.run), t);
    }
    car.step(stepped, t);
    if (!playing) {
        parts.replays.record_tick(chosen.pad != nullptr, stepped);
    }
    if (online_race) {
        online.after_step(online_run(parts.run));
    }
}

/// The inputs that the tick stepped, as the run keeps them.
void keep_tick_inputs(RaceParts& parts, const sim::ControlInputs& stepped,
                      const sim::ControlInputs& second_inputs, bool playing) {
    Run& run = parts.run;
    run.player_inputs = stepped;
    if (run.has_second()) {
        run.second_inputs = playing ? parts.replays.playback.second_inputs() : second_inputs;
    }
}

/// The tick's line of the race log, when one is due.
void log_tick_line(App& app, RaceParts& parts, RaceLogs& logs, const sim::ControlInputs& stepped) {
    const Run& run = parts.run;
    if (!logs.tick_line_due(run.player_vehicle != nullptr)) {
        return;
    }
    const RaceSounds::Heard heard =
        app.audio
            ? RaceSounds::heard_player(parts.audio.sound_scene(app), run.player_vehicle->state())
            : RaceSounds::Heard{};
    logs.log_tick(run, parts.audio.sounds, heard, stepped);
}

/// What the run's step brought: the logger's tick, an online finish, the start of a licence's
/// timing, and the lap and the finish that are logged and recorded.
void take_run_news(RaceParts& parts, Ghosts& ghosts, const Run::StepNews& news) {
    Run& run = parts.run;
    const Launch& launch = parts.launch;
    parts.logger.after_tick(logger_tick(run, parts.mode, news));
    if (news.finished && launch.online_race && run.field) {
        run.finish_position = OnlineRace::finish_position(*run.field);
    }
    if (news.lap_started && !launch.license_event.empty()) {
        run.run_start_clock = run.race_clock;
    }
    note_tick_news(news, run, launch, parts.mode, parts.setup.player_setup.label,
                   parts.replays.recorder, ghosts);
}

/// The solo runs' tick: their messages, the flying start's signal, the retry's lock and the
/// machine test.
void step_solo_runs(RaceParts& parts, const App* app) {
    Run& run = parts.run;
    SoloRuns& solo = parts.solo;
    const bool finished_before = run.finished;
    const SoloNews solo_news =
        solo.step(solo_run(run, parts.launch, parts.mode, parts.lap_events, parts.setup,
                           vfs_of(app), app ? app->gpu.get() : nullptr));
    parts.lap_events.add_messages(solo_news.messages);
    if (solo_news.start_signal) {
        parts.flying.ask_signal();
    }
    MenuStack& menus = parts.menus;
    menus.pause.retry_locked = menus.pause.retry_locked || solo_news.retry_locked;
    solo.tick_machine_test(run, parts.launch, parts.mode, finished_before);
}

/// The rumble of both pads and the wheels' impulses of the tick.
void step_rumble(Drivers& drivers, Run& run, race::RaceVehicle& car,
                 const sim::ControlInputs& stepped, const sim::ControlInputs& second_inputs,
                 double t) {
    race::RumbleModel::Events events = Drivers::rumble_events(*run.track, car.state());
    events.impact = car.last_impact();
    drivers.rumble.update(car.state(), &car.telemetry(), events, stepped, t);
    if (run.has_second()) {
        drivers.step_second_rumble(*run.field, *run.track, second_inputs, t);
    }
    drivers.wheel_feedback.after_tick(car.wall_impulse(), car.car_impulse(),
                                      run.has_second() ? run.field->second_wall_impulse() : 0,
                                      run.has_second() ? run.field->second_car_impulse() : 0);
}

/// A new drive frame: the hitch log's count of its ticks starts again, and the run's intro shows.
void begin_drive_frame(RaceParts& parts, const App* app) {
    // A frame that runs no ticks says so in the hitch log rather than repeating the last ones.
    hitch::ticks = 0;
    hitch::ticks_ms = 0;
    parts.pods.show_intro(pod_run(parts.run, parts.launch, parts.mode, parts.setup, vfs_of(app)),
                          parts.lap_events);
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
bool start_ends_preview(RaceParts& parts, ExitTransition& exit_transition) {
    if (!parts.mode.career_preview) {
        return false;
    }
    parts.result.ended_by_start = true;
    exit_transition.begin(ExitTransition::Then::run_end);
    return true;
}

/// Player two's drawn car, views, camera and rumble of the frame.
void update_second_player(App& app, RaceParts& parts, Drivers& drivers, const App* screen_app,
                          const RaceLogs& logs, double dt) {
    Run& run = parts.run;
    const RunMode& mode = parts.mode;
    Cameras& cameras = parts.cameras;
    const race::RaceField& field = *run.field;
    const float fraction = static_cast<float>(run.fixed_step.remainder / run.fixed_step.step);
    run.second_drawn_state =
        race::interpolate(run.second_previous_state, field.second_state(), fraction);
    const PadState& pad = player_pad(app, 1);
    const bool next = (drivers.newly_pressed(1, pad.buttons) & pad_bit(PadButton::R1)) != 0;
    cameras.take_view_buttons(1, pad, next, mode.demo_playing || mode.attract_demo);
    cameras.follow_second(camera_run(run, parts.world, mode, parts.launch, parts.audio.music,
                                     audio_of(screen_app), logs.race_debug()),
                          pad, dt);
    // Only a replay or the option silences player two's pad.
    if (app.input) {
        const bool quiet = !parts.options.vib2 || mode.replay_playing;
        const std::uint16_t rumble =
            quiet ? 0 : drivers.second_rumble.rumble(false, app.input->dualsense(1));
        app.input->set_rumble(1, PadRumble::unpack(rumble));
    }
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
    if (mode.paused && update_paused(app, dt, presses)) {
        return;
    }
    if (mode.quick_menu_open) {
        update_behind_menu(app, dt);
        update_quick_menu(app, dt);
        return;
    }
    if (const std::optional<PlaybackEnd> end = demo_end(parts)) {
        carry_out(app, *end);
        return;
    }
    if (presses.start()) {
        if (!start_ends_preview(parts, exit_transition)) {
            open_pause(app);
        }
        return;
    }
    take_camera_keys(parts, app_, logs, presses, pad);
    ghosts.toggle(presses, mode, run_facts(launch, mode, run));
    run_ticks(app, dt);
    if (run.loaded != 1) {
        return;
    }
    if (pods.run_over(pod_run(run, launch, mode, setup, vfs_of(app_)),
                      menu_confirms(app.menu_input.pressed), exit_transition.running())) {
        exit_transition.begin(ExitThen::run_end);
    }
    carry_out(app, replays.end_of_playback(mode.paused, launch.from_theater));
    check_run_end(app);
    place_drawn_car(run);
    follow_with_cameras(app, parts, logs, pad, dt);
    if (run.has_second()) {
        update_second_player(app, parts, drivers, app_, logs, dt);
    }
    audio.update_frame(app, dt);
    rumble_pads(app, parts, drivers, online.rumble_muted_away);
}

bool RaceScreen::frame_taken_before_pad(App& app, double dt) {
    if (launch.online_race) {
        OnlineNews news;
        const bool going = online.update(online_run(run), dt, news);
        carry_out(news);
        if (!going) {
            return true;
        }
    }
    if (replays.auto_replay_pending) {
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
    if (watched.attract_demo_over(app.menu_input.pressed)) {
        leave(app);
        return true;
    }
    keep_music(app, dt, *this, toasts);
    if (PresetExits::pause_due(launch.preset, run.race_clock, mode.paused, mode.quick_menu_open)) {
        open_pause(app);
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
    if (!mode.paused) {
        return false;
    }
    const bool resumes = resumes_from_pause(*this, capture, presses);
    // The camera looks ahead again while the race stands.
    cameras.look_ahead();
    if (resumes) {
        mode.paused = false;
        return true;
    }
    // An online race goes on behind the pause, with nobody at the pad.
    if (launch.online_race && run.loaded == 1) {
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
    if (mode.demo_playing) {
        // The menu that started the demonstration is still there, behind it; one started by the
        // preset has none, and gets the menu of its run.
        carry_out(app, watched.end_demo());
        if (menus.quick.prerace_mode) {
            open_prerace_menu(app);
        } else if (!watched.demo.started_from_menu) {
            open_quick_menu(app);
        } else if (quick_menu_run(launch, run, vfs_of(app_)).licence) {
            // The quick menu is up again over the run that the demonstration reset, with the
            // preview of the player's run, which stopped for the demonstration, beside it.
            mode.quick_menu_shown = true;
            carry_out(app, watched.start_preview(vfs_of(app_)));
        }
        return;
    }
    replays.playback.stop();
    mode.replay_playing = false;
    cameras.back_to_live(world.player_visual.get());
    replays.exit_at_replay_end = false;
    run.lap_times = replays.kept_lap_times;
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
        open_pause(app);
        break;
    case PlaybackEnd::none:
        break;
    }
}

void RaceScreen::carry_out(const OnlineNews& news) {
    for (const std::string& text : news.withdrawn) {
        toasts.withdraw(text);
    }
    for (const std::string& text : news.toasts) {
        toasts.show(text);
    }
    for (const int slot : news.dropped_slots) {
        if (slot >= 0 && static_cast<std::size_t>(slot) < world.opponent_visuals.size()) {
            world.opponent_visuals[static_cast<std::size_t>(slot)].reset();
        }
    }
    if (news.leave && app_ != nullptr) {
        leave(*app_);
    }
}

void RaceScreen::run_ticks(App& app, double dt) {
    const std::uint64_t began = SDL_GetTicksNS();
    int ticks = run.fixed_step.advance(dt, kMostTicksAFrame);
    if (launch.online_race) {
        ticks = online.ticks(online_run(run), ticks);
    }
    static const PadState kNobody;
    const PadState& pad = mode.paused ? kNobody : player_pad(app, 0);
    replays.recorder.make_room(static_cast<std::size_t>(std::max(ticks, 0)));
    for (int i = 0; i < ticks && run.loaded == 1; ++i) {
        tick(app, pad);
        capture.after_tick();
    }
    RaceLogs::note_ticks(ticks, milliseconds_between(began, SDL_GetTicksNS()),
                         static_cast<int>(world.effects.tyre_smoke.live()), run);
}

void RaceScreen::tick(App& app, const PadState& pad) {
    RaceParts& parts = *this;
    const double t = run.fixed_step.step;
    const bool pylon_touched = step_world(parts, t);
    if (demo_over(parts)) {
        return;
    }
    race::RaceVehicle& car = *run.player_vehicle;
    const TickInputs chosen = player_choice(parts, drivers, pad, t);
    const bool playing = replays.playback.playing();
    sim::ControlInputs stepped = stepped_inputs(parts, car, chosen, playing);
    const sim::ControlInputs second_inputs = second_player_inputs(parts, drivers, app);
    step_player_car(parts, online, car, stepped, chosen, playing, t);
    keep_tick_inputs(parts, stepped, second_inputs, playing);
    drivers.trace(mode.replay_playing,
                  static_cast<std::uint32_t>(replays.recorder.replay.inputs.size()),
                  car.driver_kind(), car);
    lap_events.add_messages(pods.take_notes(pod_run(run, launch, mode, setup, vfs_of(app_)), t));
    upkeep.after_tick(run, mode, pylon_touched);
    audio.step_extra(app);
    log_tick_line(app, parts, logs, stepped);
    take_run_news(parts, ghosts, run.after_step(t, mode));
    lap_events.tick(lap_event_tick(run, launch, mode, solo, setup));
    step_solo_runs(parts, app_);
    flying.after_tick(flying_start_run(run, launch, mode, lap_events, setup, vfs_of(app_),
                                       audio.sounds.race_sfx,
                                       app.audio ? &app.audio->mixer : nullptr));
    const race::RaceField* field = run.active_field();
    watched.demo.log_licence_result(field ? race::exact_race_of(*field) : nullptr);
    solo.tick_prize_scene(run, t);
    step_rumble(drivers, run, car, stepped, second_inputs, t);
    audio.tick(app, car.state());
}

void RaceScreen::update_behind_menu(App& app, double dt) {
    if (mode.preview_running) {
        // The preview runs to its end and starts again, so nothing stops its ticks early.
        const bool always = true;
        if (drive_unattended(app, dt, always)) {
            cameras.film_preview(camera_run(run, world, mode, launch, audio.music, audio_of(app_),
                                            logs.race_debug()),
                                 dt);
            carry_out(app, watched.loop_preview());
        }
    } else if (mode.menu_backdrop && !menus.panel_open()) {
        if (drive_unattended(app, dt, mode.menu_backdrop)) {
            cameras.film_backdrop(camera_run(run, world, mode, launch, audio.music, audio_of(app_),
                                             logs.race_debug()),
                                  dt);
        }
    }
}

void RaceScreen::carry_out(App& app, const WatchedStep& step) {
    switch (step.action) {
    case WatchedStep::Action::restart: {
        // A retry is a run of its own and reports itself; what drives behind the menus is not,
        // so the run the player drove stays the one posted, its distance counted from its own
        // start.
        KeptResult::Held held = result.hold();
        restart(false);
        result.restore(std::move(held));
        break;
    }
    case WatchedStep::Action::play:
        start_playback(app, *step.replay);
        break;
    case WatchedStep::Action::none:
        break;
    }
    watched.settle(step.then);
    if (step.silence) {
        audio.silence(app);
    }
    if (step.restart_director) {
        cameras.direction.restart_director(
            cameras.director,
            camera_run(run, world, mode, launch, audio.music, audio_of(app_), logs.race_debug())
                .directed);
        run.race_clock = 0;
    }
}

bool RaceScreen::drive_unattended(App& app, double dt, const bool& going) {
    const int ticks = run.fixed_step.advance(dt, kMostTicksAFrame);
    const PadState empty;
    for (int i = 0; i < ticks && run.loaded == 1 && going; ++i) {
        tick(app, empty);
    }
    if (run.loaded != 1 || !run.player_vehicle) {
        return false;
    }
    run.drawn_state =
        race::interpolate(run.previous_state, run.player_vehicle->state(),
                          static_cast<float>(run.fixed_step.remainder / run.fixed_step.step));
    return true;
}

void RaceScreen::watch_replay(App& app) {
    if (replays.playback.playing() || replays.recorder.replay.inputs.empty()) {
        return;
    }
    result.take(menus.quick.kept_rows);
    start_playback(app, replays.finished_recording());
}

bool RaceScreen::start_playback(App& app, const race::Replay& replay) {
    if (run.loaded != 1) {
        return false;
    }
    std::string refusal;
    if (!can_play(replay, app_, run, &refusal)) {
        log_message(LogLevel::info, "Replay: %s", refusal.c_str());
        toasts.show(refusal);
        return false;
    }
    upkeep.condition.take_live(run.player_vehicle);
    replays.playback.begin(replay);
    mode.replay_playing = true;
    if (run.event_race) {
        take_replay_setup(replay, launch, world.paint_draw, setup);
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
        restart(false);
        return false;
    }
    upkeep.condition.seed(run.player_vehicle, replay.engine, false);
    reset_run_state();
    audio.music.restart_cues();
    if (mode.attract_demo || mode.menu_backdrop) {
        hud.clocks.drop_title();
    } else {
        hud.clocks.start(race::RunKind::plain_race,
                         title_facts(setup, launch, mode, run, replay.start_speed));
    }
    race::CameraRig& rig = cameras.camera;
    if (rig.mode != race::CameraMode::replay_tv && !cameras.direction.driver_view) {
        cameras.live_camera_mode = rig.mode;
        rig.set_mode(race::CameraMode::replay_tv);
    }
    rig.snap(run.player_vehicle->state());
    cameras.direction.restart_director(
        cameras.director,
        camera_run(run, world, mode, launch, audio.music, audio_of(app_), logs.race_debug())
            .directed);
    run.race_clock = 0;
    replays.recorder.stop();
    replays.playback.log_start();
    return true;
}

void RaceScreen::stop_playback() {
    replays.playback.stop();
    mode.replay_playing = false;
    cameras.back_to_live(world.player_visual.get());
    restart(false);
}

void RaceScreen::start_auto_replay(App& app) {
    replays.auto_replay_pending = false;
    audio.silence(app);
    audio.stop_music(app);
    watch_replay(app);
    replays.exit_at_replay_end = replays.playback.playing();
    if (!replays.playback.playing()) {
        open_quick_menu(app);
        return;
    }
    presets.take_replay_views(
        camera_run(run, world, mode, launch, audio.music, audio_of(app_), logs.race_debug())
            .directed);
    toasts.show_if(presets.save_watched(replay_dir(app)));
    if (launch.preset.rwarp > 0) {
        warp(app, launch.preset.rwarp);
    }
}

}  // namespace trov::race_screen
