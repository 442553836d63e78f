// The drive frame and its ticks: the pads, the field stepped with what the recorder keeps, the lap
// events; and what drives behind the menus once a run is over (the player's car driving itself on,
// or a preview), with nobody at the pad.

#include "race/screen/race_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL3/SDL_timer.h>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/log.h"
#include "input/input_manager.h"
#include "race/clock/hitch.h"
#include "race/clock/interpolate.h"
#include "race/menus/quick/quick_rules.h"
#include "race/replay/replay.h"
#include "race/scene/course/course_scene.h"
#include "race/screen/drive_presses.h"
#include "race/screen/logger_feed.h"
#include "race/screen/menu_texts.h"
#include "race/screen/race_sources.h"
#include "race/screen/results/result_rows.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"

namespace trov::race_screen {

namespace {

const PadState& player_pad(const App& app, int player) {
    static const PadState kNone;
    return app.input ? app.input->players[player].race_pad : kNone;
}

/// The pad that the simulation used, as the inputs that a replay stores.
sim::ControlInputs inputs_of_frame(const sim::exact::PadFrame& frame, bool automatic) {
    sim::ControlInputs inputs;
    inputs.steer = -static_cast<float>(frame.steer) / 4096;
    inputs.throttle = static_cast<float>(frame.throttle) / 4096;
    inputs.brake = static_cast<float>(frame.brake) / 4096;
    inputs.handbrake = frame.third != 0;  // the hand brake rides on the third channel
    inputs.shift_up = frame.shift > 0;
    inputs.shift_down = frame.shift < 0;
    inputs.steer_kind = static_cast<std::uint8_t>(frame.source);
    inputs.automatic = automatic;
    return race::quantize(inputs);
}

}  // namespace

void RaceScreen::update_drive(App& app, double dt) {
    // A frame that runs no ticks says so in the hitch log rather than repeating the last ones.
    hitch::ticks = 0;
    hitch::ticks_ms = 0;
    pods.show_intro(pod_run(run, launch, mode, setup, vfs()), lap_events);
    if (launch.online_race) {
        OnlineNews news;
        const bool going = online.update(online_run(), dt, news);
        carry_out(news);
        if (!going) {
            return;
        }
    }
    if (replays.auto_replay_pending) {
        start_auto_replay(app);
        return;
    }
    if (update_exit(app)) {
        return;
    }
    // A presentation that named a record has ended: the top three show it.
    if (std::exchange(result.top3_pending, false) && mode.quick_menu_open) {
        fill_top3(menus.quick.quick_menu.texts, launch, run, setup);
    }
    if (end_attract_demo(app)) {
        return;
    }
    toasts.count_down(dt);
    audio.update_music(app, dt);
    if (launch.preset.skip_at > 0 && run.race_clock >= launch.preset.skip_at) {
        launch.preset.skip_at = 0;
        audio.skip_song(app, 1, mode.paused);
    }
    if (preset_pause_due()) {
        open_pause(app);
        return;
    }
    const PadState& pad = player_pad(app, 0);
    const DrivePresses presses{drivers.newly_pressed(0, pad.buttons), app.menu_input.pressed};
    if (mode.paused && capture.update_paused(app, dt)) {
        return;
    }
    if (mode.paused) {
        // At the end of a replay there is nothing to go back to: only the pause's choices lead on.
        const bool resumes =
            presses.start() && !menus.pause.replay_options_open() &&
            !pause_run(launch, mode, run, replays.playback, capture.offer()).replay_at_end;
        // The camera looks ahead again while the race stands.
        cameras.camera.look_back = false;
        cameras.camera.look_stick[0] = cameras.camera.look_stick[1] = 0;
        if (resumes) {
            mode.paused = false;
        } else {
            // An online race goes on behind the pause, with nobody at the pad.
            if (launch.online_race && race_loaded == 1) {
                run_ticks(app, dt);
                run.drawn_state = race::interpolate(
                    run.previous_state, run.player_vehicle->state(),
                    static_cast<float>(run.fixed_step.remainder / run.fixed_step.step));
            }
            update_pause(app, dt);
        }
        return;
    }
    if (mode.quick_menu_open) {
        if (mode.preview_running) {
            update_preview(app, dt);
        } else if (mode.menu_backdrop && !menus.panel_open()) {
            update_backdrop(app, dt);
        }
        update_quick_menu(app, dt);
        return;
    }
    if (mode.demo_playing && !mode.paused && demo.past_end()) {
        if (launch.from_theater) {
            leave(app);
        } else {
            exit_transition.begin(ExitThen::to_menu);
        }
        return;
    }
    if (presses.start()) {
        if (mode.career_preview) {
            // A preview is only watched: Start ends it instead of pausing.
            result.ended_by_start = true;
            exit_transition.begin(ExitThen::run_end);
        } else {
            open_pause(app);
        }
        return;
    }
    if (mode.replay_playing || (mode.demo_playing && !mode.preview_running) ||
        mode.career_preview) {
        cameras.direction.replay_pad(
            presses.replay_keys(),
            camera_run(run, world, mode, launch, audio.music, engine(), logs.race_debug()).directed,
            cameras.camera, cameras.director, cameras.live_camera_mode);
    }
    update_view_buttons(pad, presses);
    ghosts.toggle(presses, mode, run_facts(launch, mode, run));
    run_ticks(app, dt);
    if (race_loaded != 1) {
        return;
    }
    if (pods.run_over(pod_run(run, launch, mode, setup, vfs()),
                      menu_confirms(app.menu_input.pressed), exit_transition.running())) {
        exit_transition.begin(ExitThen::run_end);
    }
    check_replay_end(app);
    check_run_end(app);
    run.drawn_state =
        race::interpolate(run.previous_state, run.player_vehicle->state(),
                          static_cast<float>(run.fixed_step.remainder / run.fixed_step.step));
    if (!(mode.replay_playing || mode.attract_demo)) {
        cameras.follow_player(
            camera_run(run, world, mode, launch, audio.music, engine(), logs.race_debug()), pad,
            dt);
    } else if (cameras.film_replay(
                   camera_run(run, world, mode, launch, audio.music, engine(), logs.race_debug()),
                   pad, dt)) {
        cameras.direction.settings.save(app.config);
        app.save_config();
    }
    if (run.has_second()) {
        update_second_player(app, dt);
    }
    audio.update_frame(app, dt);
    const bool quiet = !options.vib1 || mode.hands_off() || !app.input || online.rumble_muted_away;
    if (app.input) {
        const std::uint16_t rumble =
            quiet ? 0 : drivers.rumble.rumble(false, app.input->dualsense(0));
        app.input->set_rumble(0, PadRumble::unpack(rumble));
    }
}

bool RaceScreen::update_exit(App& app) {
    if (!exit_transition.running()) {
        return false;
    }
    if (const std::optional<ExitThen> then = exit_transition.step()) {
        if (*then == ExitThen::to_menu) {
            return_to_menu(app);
        } else {
            after_run(app);
        }
    }
    return true;
}

void RaceScreen::update_view_buttons(const PadState& pad, const DrivePresses& presses) {
    race::CameraRig& rig = cameras.camera;
    // A preview behind the menus is filmed like the player's own run.
    if (mode.replay_playing || (mode.demo_playing && !mode.preview_running) ||
        mode.career_preview) {
        rig.look_back = false;
        rig.look_stick[0] = rig.look_stick[1] = 0;
        return;
    }
    if (presses.next_view()) {
        cameras.next_view(0);
    }
    rig.look_back = pad.held(PadButton::L1);
    const bool watched = mode.demo_playing || mode.attract_demo;
    rig.look_stick[0] = watched ? 0 : pad.axis_fine(PadAxis::RX);
    rig.look_stick[1] = watched ? 0 : pad.axis_fine(PadAxis::RY);
}

void RaceScreen::run_ticks(App& app, double dt) {
    const std::uint64_t began = SDL_GetTicksNS();
    int ticks = run.fixed_step.advance(dt, kMostTicksAFrame);
    if (launch.online_race) {
        ticks = online.ticks(online_run(), ticks);
    }
    static const PadState kNobody;
    const PadState& pad = mode.paused ? kNobody : player_pad(app, 0);
    for (int i = 0; i < ticks && race_loaded == 1; ++i) {
        tick(app, pad);
        capture.after_tick();
    }
    RaceLogs::note_ticks(ticks, milliseconds_between(began, SDL_GetTicksNS()),
                         static_cast<int>(world.effects.tyre_smoke.live()), run);
}

void RaceScreen::update_second_player(App& app, double dt) {
    const race::RaceField& field = *run.field;
    const float fraction = static_cast<float>(run.fixed_step.remainder / run.fixed_step.step);
    run.second_drawn_state =
        race::interpolate(run.second_previous_state, field.second_state(), fraction);
    const PadState& pad = player_pad(app, 1);
    race::CameraRig& rig = cameras.second_camera;
    if ((drivers.newly_pressed(1, pad.buttons) & pad_bit(PadButton::R1)) != 0) {
        cameras.next_view(1);
    }
    rig.look_back = pad.held(PadButton::L1);
    const bool watched = mode.demo_playing || mode.attract_demo;
    rig.look_stick[0] = watched ? 0 : pad.axis_fine(PadAxis::RX);
    rig.look_stick[1] = watched ? 0 : pad.axis_fine(PadAxis::RY);
    cameras.follow_second(
        camera_run(run, world, mode, launch, audio.music, engine(), logs.race_debug()), pad, dt);
    // Only a replay or the option silences player two's pad.
    if (app.input) {
        const bool quiet = !options.vib2 || mode.replay_playing;
        const std::uint16_t rumble =
            quiet ? 0 : drivers.second_rumble.rumble(false, app.input->dualsense(1));
        app.input->set_rumble(1, PadRumble::unpack(rumble));
    }
}

void RaceScreen::tick(App& app, const PadState& pad) {
    const double t = run.fixed_step.step;
    hud.clocks.step();
    if (world.course_scene) {
        world.course_scene->animate(static_cast<float>(t));
    }
    const bool pylon_touched =
        world.update(t, run.player_vehicle, run.active_field(), run.track.get());
    // The heat haze shimmers only over what is watched.
    if (mode.replay_playing || mode.demo_playing || mode.attract_demo || mode.menu_backdrop) {
        world.effects.heat_haze.step();
    }
    if (!replays.playback.playing() && mode.demo_playing && !mode.preview_running &&
        demo.past_end()) {
        return;
    }
    race::RaceVehicle& car = *run.player_vehicle;
    const bool neutral =
        run.finished || !mode.live() ||
        (run.rolling_start && std::lround(run.active_field()->race_time() * 60) < 300);
    TickInputs chosen = drivers.player_inputs(pad, launch.preset, neutral, t,
                                              race::exact_race_of(*run.active_field()));
    if (!replays.playback.playing()) {
        const bool preset_drives = launch.preset.demo_drive && !mode.menu_backdrop &&
                                   !run.finished && !FlyingStart::running_up(run, launch);
        if (const std::optional<sim::ControlInputs> demo_inputs =
                demo.take_inputs(mode.demo_playing, preset_drives, demo_steer_sign())) {
            chosen.inputs = *demo_inputs;
            chosen.pad = nullptr;
        }
    }
    const bool playing = replays.playback.playing();
    car.set_reverse_request(!playing && chosen.reverse);
    sim::ControlInputs stepped =
        playing ? replays.playback.next_inputs() : replays.recorder.record(chosen.inputs);
    if (!playing) {
        replays.recorder.set_reverse(chosen.reverse);
    }
    run.previous_state = car.state();
    car.set_pad(playing ? nullptr : chosen.pad);
    sim::ControlInputs second_inputs;
    if (race::RaceField* field = run.has_second() ? run.field.get() : nullptr) {
        run.second_previous_state = field->second_state();
        const bool neutral = mode.watched() || field->second_finish() >= 0;
        second_inputs = drivers.step_second(*field, player_pad(app, 1), launch.preset, neutral,
                                            replays.recorder);
    }
    if (launch.online_race) {
        online.before_step(online_run(), t);
    }
    car.step(stepped, t);
    if (!playing) {
        record_tick(chosen, stepped);
    }
    if (launch.online_race) {
        online.after_step(online_run());
    }
    run.player_inputs = stepped;
    if (run.has_second()) {
        run.second_inputs = playing ? replays.playback.second_inputs() : second_inputs;
    }
    drivers.trace(mode.replay_playing,
                  static_cast<std::uint32_t>(replays.recorder.replay.inputs.size()),
                  car.driver_kind(), car);
    const std::vector<std::string> pod_messages =
        pods.take_notes(pod_run(run, launch, mode, setup, vfs()), t);
    race_messages.insert(race_messages.end(), pod_messages.begin(), pod_messages.end());
    upkeep.after_tick(run, mode, pylon_touched);
    audio.step_extra(app);
    if (logs.tick_line_due(run.player_vehicle != nullptr)) {
        const RaceSounds::Heard heard =
            app.audio
                ? RaceSounds::heard_player(audio.sound_scene(app), run.player_vehicle->state())
                : RaceSounds::Heard{};
        logs.log_tick(run, audio.sounds, heard, stepped);
    }
    const Run::StepNews news = run.after_step(t, mode);
    analyzer.after_tick(logger_tick(run, mode, news));
    if (news.finished && launch.online_race && run.field) {
        run.finish_position = OnlineRace::finish_position(*run.field);
    }
    if (news.lap_started && !launch.license_event.empty()) {
        run.run_start_clock = run.race_clock;
    }
    log_tick_news(news);
    tick_lap_events();
    const bool finished_before = run.finished;
    const SoloNews solo_news = solo.step(
        solo_run(run, launch, mode, lap_events, setup, vfs(), app_ ? app_->gpu.get() : nullptr));
    race_messages.insert(race_messages.end(), solo_news.messages.begin(), solo_news.messages.end());
    if (solo_news.start_signal) {
        flying.ask_signal();
    }
    menus.pause.retry_locked = menus.pause.retry_locked || solo_news.retry_locked;
    solo.tick_machine_test(run, launch, mode, finished_before);
    flying.after_tick(flying_start_run(run, launch, mode, lap_events, setup, vfs(),
                                       audio.sounds.race_sfx,
                                       app.audio ? &app.audio->mixer : nullptr));
    const race::RaceField* field = run.active_field();
    demo.log_licence_result(field ? race::exact_race_of(*field) : nullptr);
    solo.tick_prize_scene(run, t);
    race::RumbleModel::Events events = Drivers::rumble_events(*run.track, car.state());
    events.impact = car.last_impact();
    drivers.rumble.update(car.state(), &car.telemetry(), events, stepped, t);
    if (run.has_second()) {
        drivers.step_second_rumble(*run.field, *run.track, second_inputs, t);
    }
    audio.tick(app, car.state());
}

void RaceScreen::record_tick(const TickInputs& chosen, sim::ControlInputs& stepped) {
    replays.recorder.set_driver_kind(run.player_vehicle->driver_kind());
    if (!chosen.pad || !run.active_field()) {
        return;
    }
    const std::vector<sim::exact::PadFrame>* frames = race::exact_frames_of(*run.active_field());
    if (!frames || frames->empty()) {
        return;
    }
    stepped = inputs_of_frame(frames->front(), stepped.automatic);
    if (replays.recorder.recording && !replays.recorder.replay.inputs.empty()) {
        replays.recorder.replay.inputs.back() = stepped;
    }
}

void RaceScreen::log_tick_news(const Run::StepNews& news) {
    if (news.lap_completed) {
        log_message(LogLevel::info, "Race: lap %zu %s %.3f s", run.lap_times.size(),
                    setup.player_setup.label.c_str(), run.lap_times.back());
        replays.recorder.lap(run.lap_times.back(), static_cast<std::uint32_t>(run.lap_start_tick),
                             static_cast<std::uint32_t>(replays.recorder.replay.inputs.size()));
        ghosts.mark_lap(run.lap_times.back(), ghost_run(launch, mode, run));
        run.lap_start_tick = static_cast<std::int32_t>(replays.recorder.replay.inputs.size());
        run.lap_ticks = 1;
    }
    if (news.finished) {
        log_message(LogLevel::info, "Race: finished %d of %d after %d laps (%.3f s)",
                    run.finish_position, run.car_count(), run.laps, run.race_clock);
    }
}

void RaceScreen::tick_lap_events() {
    LapEventTick in;
    in.field = run.field.get();
    in.track = run.track.get();
    // With a field the lap events tell only a battle from any other race.
    if (run.field) {
        in.run = launch.split_screen ? race::HudRun::battle : race::HudRun::race;
    } else {
        in.run = hud_run(launch, run);
    }
    if (mode.replay_playing) {
        in.play = race::HudPlay::replay;
    } else if (mode.watched()) {
        in.play = race::HudPlay::silent;
    }
    in.countdown_over = run.time_to_start() <= 0;
    in.free_run = run_kind(launch, mode, run) == race::RunKind::free_run;
    in.laps = run.laps;
    in.replay_playing = mode.replay_playing;
    in.two_displays = run.has_second();
    if (launch.go_timing) {
        in.machine_crossings = &solo.machine_crossings;
        in.top_speed_kmh = run.top_speed_any;
        in.speed_in_miles = setup.speed_in_miles;
    }
    lap_events.tick(in, race_messages);
}

void RaceScreen::start_menu_backdrop(bool before_run) {
    if (mode.menu_backdrop) {
        end_backdrop_race(true);
    }
    int choice = race::menu_backdrop(run_kind(launch, mode, run), before_run ? 1 : 0);
    if (quick_menu_run(launch, run, vfs()).vexlin_menus &&
        vexlin_backdrop(run_facts(launch, mode, run))) {
        choice = 1;
    }
    if (choice != 1) {
        // A licence test shows its preview behind the menu instead, which runs on its own.
        return;
    }
    if (!run.track || !run.player_vehicle || mode.preview_running || mode.demo_playing) {
        return;
    }
    mode.menu_backdrop = true;
    replays.kept.backdrop_replay = replays.finished_recording();
    restart_behind_menu();
    if (replays.kept.backdrop_replay && !replays.kept.backdrop_replay->inputs.empty()) {
        replays.kept.last_run_replay = *replays.kept.backdrop_replay;
    }
    if (!run.player_vehicle) {
        return;
    }
    // The course's title belongs to a run of the player's, not to what drives behind the menu.
    start_hud_clocks(race::RunKind::time_trial, 0);
    cameras.camera.set_mode(cameras.live_camera_mode);
    run.drawn_state = run.player_vehicle->state();
    cameras.camera.snap(run.drawn_state);
}

void RaceScreen::restart_behind_menu() {
    // The menu stays up and the run's result stays what it was.
    const bool open = mode.quick_menu_open;
    const bool shown = mode.quick_menu_shown;
    std::optional<race::Replay> last_run = replays.kept.last_run_replay;
    restart_keeping_result();
    mode.quick_menu_open = open;
    mode.quick_menu_shown = shown;
    if (!replays.kept.last_run_replay) {
        replays.kept.last_run_replay = std::move(last_run);
    }
}

void RaceScreen::update_backdrop(App& app, double dt) {
    if (drive_unattended(app, dt, mode.menu_backdrop)) {
        cameras.film_backdrop(
            camera_run(run, world, mode, launch, audio.music, engine(), logs.race_debug()), dt);
    }
}

void RaceScreen::end_backdrop_race(bool restart_run) {
    mode.menu_backdrop = false;
    mode.replay_playing = false;
    if (restart_run) {
        restart_behind_menu();
    }
    replays.kept.restore_pre_demo(replays.recorder);
    cameras.camera.set_mode(cameras.live_camera_mode);
}

void RaceScreen::stop_backdrop(App& app, bool restart_run) {
    if (!mode.menu_backdrop) {
        return;
    }
    end_backdrop_race(restart_run);
    run.lap_times = replays.kept_lap_times;
    audio.silence(app);
}

void RaceScreen::update_preview(App& app, double dt) {
    // The preview runs to its end and starts again, so nothing stops its ticks early.
    const bool always = true;
    if (drive_unattended(app, dt, always)) {
        cameras.film_preview(
            camera_run(run, world, mode, launch, audio.music, engine(), logs.race_debug()), dt);
        loop_preview(app);
    }
}

void RaceScreen::loop_preview(App& app) {
    const bool ran_out = !replays.playback.playing() || replays.playback.at_end();
    if (demo.preview_own_run && ran_out && replays.kept.backdrop_replay) {
        start_playback(app, *replays.kept.backdrop_replay);
        mode.quick_menu_shown = true;
        mode.quick_menu_open = true;
        cameras.camera.set_mode(cameras.live_camera_mode);
        return;
    }
    if (demo.past_end()) {
        restart_keeping_result();
        mode.quick_menu_open = true;
        demo.demo_index = 0;
        demo.licence_demo_logged = false;
    }
}

bool RaceScreen::drive_unattended(App& app, double dt, const bool& going) {
    const int ticks = run.fixed_step.advance(dt, kMostTicksAFrame);
    const PadState empty;
    for (int i = 0; i < ticks && race_loaded == 1 && going; ++i) {
        tick(app, empty);
    }
    if (race_loaded != 1 || !run.player_vehicle) {
        return false;
    }
    run.drawn_state =
        race::interpolate(run.previous_state, run.player_vehicle->state(),
                          static_cast<float>(run.fixed_step.remainder / run.fixed_step.step));
    return true;
}

}  // namespace trov::race_screen
