// One tick of the race: the inputs that drive the player's car chosen from the pad, a script, a
// demonstration or the replay that plays, recorded and stepped with the field, and what every part
// of the run takes from the step; and the frame's ticks, driven or with nobody at the pad.

#include "race/screen/race_screen.h"

#include <algorithm>
#include <cmath>

#include <SDL3/SDL_timer.h>

#include "app/app.h"
#include "app/loop/frame_timing.h"
#include "audio/audio_engine.h"
#include "core/log/log.h"
#include "race/clock/interpolate.h"
#include "race/screen/hud/logger_feed.h"
#include "race/screen/hud/race_sources.h"
#include "race/screen/run_steps/solo_news.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"

namespace trov::race_screen {

namespace {

/// Logs a lap or the finish of the player's, and marks a completed lap in the recording and for
/// the ghosts.
void note_tick_news(const Run::StepNews& news, Run& run, const Launch& launch, const RunMode& mode,
                    const std::string& car_label, RunReplays& replays, Ghosts& ghosts) {
    if (news.lap_completed) {
        log_message(LogLevel::info, "Race: lap %zu %s %.3f s", run.tally().lap_times().size(),
                    car_label.c_str(), run.tally().lap_times().back());
        replays.record_lap(run.tally().lap_times().back(),
                           static_cast<std::uint32_t>(run.tally().lap_start_tick()));
        ghosts.mark_lap(run.tally().lap_times().back(), ghost_run(launch, mode, run));
        run.begin_lap_at(static_cast<std::int32_t>(replays.recorded_ticks()));
    }
    if (news.finished) {
        log_message(LogLevel::info, "Race: finished %d of %d after %d laps (%.3f s)",
                    run.finish_position(), run.car_count(), run.terms().laps, run.race_clock());
    }
}

/// The clocks, the course's animation and the world of one tick; true when the player's car
/// touched a pylon.
bool step_world(RaceParts& parts, double t) {
    World& world = parts.world;
    const RunMode& mode = parts.mode;
    parts.hud.clocks.step();
    const bool watched =
        mode.replay_playing() || mode.demo_playing() || mode.attract_demo() || mode.menu_backdrop();
    return world.update(t, parts.run.player_vehicle(), parts.run.active_field(), parts.run.track(),
                        watched);
}

/// A demonstration that has played to its end steps nothing more.
bool demo_over(RaceParts& parts) {
    const RunMode& mode = parts.mode;
    return !parts.mode.playback().playing() && mode.demo_playing() && !mode.preview_running() &&
           parts.watched.demo().past_end();
}

/// What drives the player's car this tick: the pad, or the preset's or a demonstration's driver.
TickInputs player_choice(RaceParts& parts, const PadState& pad, double t) {
    Drivers& drivers = parts.drivers;
    Run& run = parts.run;
    const RunMode& mode = parts.mode;
    Launch& launch = parts.launch;
    const bool neutral =
        run.finished() || !mode.live() ||
        (run.terms().rolling_start && std::lround(run.active_field()->race_time() * 60) < 300);
    TickInputs chosen = drivers.player_inputs(pad, launch.plan, neutral, t,
                                              race::exact_race_of(*run.active_field()));
    if (!parts.mode.playback().playing()) {
        const bool preset_drives = launch.plan.demo_drive && !mode.menu_backdrop() &&
                                   !run.finished() && !FlyingStart::running_up(run, launch);
        if (const std::optional<sim::ControlInputs> demo_inputs = parts.watched.take_demo_inputs(
                mode.demo_playing(), preset_drives, demo_steer_sign())) {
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
    const sim::ControlInputs stepped = playing
                                           ? parts.mode.next_playback_inputs()
                                           : replays.record_player(chosen.inputs, chosen.reverse);
    parts.run.keep_previous_state();
    car.set_pad(playing ? nullptr : chosen.pad);
    return stepped;
}

/// Player two's inputs of the tick, where there is a player two.
sim::ControlInputs second_player_inputs(RaceParts& parts, const App& app) {
    Drivers& drivers = parts.drivers;
    Run& run = parts.run;
    sim::ControlInputs second_inputs;
    if (race::RaceField* field = run.has_second() ? run.field() : nullptr) {
        run.keep_second_previous_state();
        const bool neutral = parts.mode.watched() || field->second().finish() >= 0;
        const TickInputs chosen =
            drivers.hand_second(*field, player_pad(app, 1), parts.launch.plan, neutral);
        second_inputs = parts.replays.record_second(chosen.inputs, chosen.reverse);
        field->second().set_inputs(second_inputs);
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
    run.note_tick_inputs(stepped);
    if (run.has_second()) {
        run.note_second_tick_inputs(playing ? parts.mode.playback().second_inputs()
                                            : second_inputs);
    }
}

/// The tick's line of the race log, when one is due.
void log_tick_line(App& app, RaceParts& parts, RaceLogs& logs, const sim::ControlInputs& stepped) {
    const Run& run = parts.run;
    if (!logs.tick_line_due(run.player_vehicle() != nullptr)) {
        return;
    }
    const RaceSounds::Heard heard =
        app.audio
            ? RaceSounds::heard_player(parts.audio.sound_scene(app), run.player_vehicle()->state())
            : RaceSounds::Heard{};
    logs.log_tick(run, parts.audio.sounds, heard, stepped);
}

/// What the run's step brought: the logger's tick, an online finish, the start of a licence's
/// timing, and the lap and the finish that are logged and recorded.
void take_run_news(RaceParts& parts, const Run::StepNews& news) {
    Ghosts& ghosts = parts.ghosts;
    Run& run = parts.run;
    const Launch& launch = parts.launch;
    parts.logger.after_tick(logger_tick(run, parts.mode, news));
    if (news.finished && launch.online_race && run.field()) {
        run.take_finish_place(OnlineRace::finish_position(*run.field()));
    }
    if (news.lap_started && !launch.license_event.empty()) {
        run.mark_licence_start();
    }
    note_tick_news(news, run, launch, parts.mode, parts.setup.player_setup.label, parts.replays,
                   ghosts);
}

/// The solo runs' tick: the run's clocks follow the solo field, then what the solo run's step
/// hands back is carried out, and the machine test looks for its marks.
void step_solo_runs(RaceParts& parts, const App* app) {
    Run& run = parts.run;
    SoloRuns& solo = parts.solo;
    const bool finished_before = run.finished();
    run.follow_solo_clock();
    take_solo_news(parts,
                   solo.step(solo_run(run, parts.launch, parts.mode, parts.lap_events, parts.setup,
                                      vfs_of(app), app ? app->gpu.get() : nullptr)));
    solo.tick_machine_test(run, parts.launch, parts.mode, finished_before);
}

/// The rumble of both pads and the wheels' impulses of the tick.
void step_rumble(Drivers& drivers, Run& run, race::RaceVehicle& car,
                 const sim::ControlInputs& stepped, const sim::ControlInputs& second_inputs,
                 double t) {
    drivers.step_player_rumble(car, *run.track(), stepped, t);
    if (run.has_second()) {
        drivers.step_second_rumble(*run.field(), *run.track(), second_inputs, t);
    }
    drivers.feel_tick_impulses(car.wall_impulse(), car.car_impulse(),
                               run.has_second() ? run.field()->second().wall_impulse() : 0,
                               run.has_second() ? run.field()->second().car_impulse() : 0);
}

}  // namespace

void RaceScreen::run_ticks(App& app, double dt) {
    const std::uint64_t began = SDL_GetTicksNS();
    int ticks = run.advance_ticks(dt, kMostTicksAFrame);
    if (launch.online_race) {
        ticks = online.ticks(online_run(run), ticks);
    }
    static const PadState kNobody;
    const PadState& pad = mode.paused() ? kNobody : player_pad(app, 0);
    replays.make_room(static_cast<std::size_t>(std::max(ticks, 0)));
    for (int i = 0; i < ticks && run.loaded(); ++i) {
        tick(app, pad);
        capture.after_tick();
    }
    RaceLogs::note_ticks(ticks, milliseconds_between(began, SDL_GetTicksNS()),
                         static_cast<int>(world.effects().tyre_smoke.live()), run);
}

void RaceScreen::tick(App& app, const PadState& pad) {
    RaceParts& parts = *this;
    const double t = run.fixed_step().step;
    const bool pylon_touched = step_world(parts, t);
    if (demo_over(parts)) {
        return;
    }
    race::RaceVehicle& car = *run.player_vehicle();
    const TickInputs chosen = player_choice(parts, pad, t);
    const bool playing = mode.playback().playing();
    sim::ControlInputs stepped = stepped_inputs(parts, car, chosen, playing);
    const sim::ControlInputs second_inputs = second_player_inputs(parts, app);
    step_player_car(parts, online, car, stepped, chosen, playing, t);
    keep_tick_inputs(parts, stepped, second_inputs, playing);
    drivers.trace(mode.replay_playing(), replays.recorded_ticks(), car.driver_kind(), car);
    lap_events.add_messages(pods.take_notes(pod_run(run, launch, mode, setup, vfs_of(app_)), t));
    upkeep.after_tick(run, mode, pylon_touched);
    audio.step_extra(app);
    log_tick_line(app, parts, logs, stepped);
    take_run_news(parts, run.after_step(t, mode));
    lap_events.tick(lap_event_tick(run, launch, mode, solo, setup));
    step_solo_runs(parts, app_);
    flying.after_tick(flying_start_run(run, launch, mode, lap_events, setup, vfs_of(app_),
                                       audio.sounds.race_sfx,
                                       app.audio ? &app.audio->mixer : nullptr));
    const race::RaceField* field = run.active_field();
    watched.log_demo_licence_result(field ? race::exact_race_of(*field) : nullptr);
    solo.tick_prize_scene(run, t);
    step_rumble(drivers, run, car, stepped, second_inputs, t);
    audio.tick(app, car.state());
}

bool RaceScreen::drive_unattended(App& app, double dt, const bool& going) {
    const int ticks = run.advance_ticks(dt, kMostTicksAFrame);
    const PadState empty;
    for (int i = 0; i < ticks && run.loaded() && going; ++i) {
        tick(app, empty);
    }
    if (!run.loaded() || !run.player_vehicle()) {
        return false;
    }
    run.place_drawn_car();
    return true;
}

}  // namespace trov::race_screen
