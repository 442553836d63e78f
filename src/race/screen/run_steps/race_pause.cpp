/*
 * Opens the pause and its replay options, and decides what leaving by EXIT means. An EXIT that
 * does not count as a finish only starts the fade. One that does runs a chain: the run and its
 * result finish, recording stops, the field is told, the replay is latched, and the finish is
 * ranked. The latch must follow the others because it completes the recording from the field and
 * the result.
 */
#include "race/screen/run_steps/race_pause.h"

#include "app/app.h"
#include "core/log/log.h"
#include "race/menus/results/result_latch.h"
#include "race/screen/hud/exit_transition.h"
#include "race/screen/hud/race_sources.h"
#include "race/screen/layers/capture_layer.h"
#include "race/screen/race_parts.h"
#include "race/screen/run_steps/solo_news.h"
#include "race/screen/runs/race_facts.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"

namespace trov::race_screen {

void open_pause(App& app, RaceParts& parts, const CaptureLayer& capture) {
    RunMode& mode = parts.mode;
    // The mode is paused first because the menu's description of the run is worked out from it
    // just below.
    mode.pause();
    parts.menus.pause.open(
        app.vfs.get(), app.renderer, parts.hud.fonts(), parts.setup.language,
        pause_run(parts.launch, mode, parts.run, parts.mode.playback(), capture.offer()));
    parts.audio.silence(app);
}

void open_replay_options(App& app, RaceParts& parts) {
    parts.menus.pause.open_replay_options(app.vfs.get(), app.renderer, parts.hud.fonts(),
                                          parts.setup.language, parts.cameras.direction().settings,
                                          parts.launch.split_screen);
}

void pause_exit(RaceParts& parts, const App* screen_app) {
    ExitTransition& exit_transition = parts.exit_transition;
    Run& run = parts.run;
    const Launch& launch = parts.launch;
    const RunMode& mode = parts.mode;
    RunReplays& replays = parts.replays;
    race::PauseExitRun exiting;
    exiting.kind = run_kind(launch, mode, run);
    exiting.exit_finishes = launch.go_timing && !timed_machine_test(launch.machine_test_kind);
    exiting.finished = run.finished();
    exiting.laps_completed = run.track() ? run.track()->laps_completed() : 0;
    // The tally keeps km/h while the exit rules get metres per second: 180 km/h becomes 50.
    exiting.top_speed = run.tally().top_speed() / 3.6f;
    if (!race::pause_exit_finishes(exiting)) {
        exit_transition.begin(ExitTransition::Then::run_end);
        return;
    }
    // The exit is the run's finish.
    run.finish({.place = 1});
    parts.result.exit_as_finish(race::exit_finish_overlay_delay(exiting));
    if (run.track()) {
        run.track()->lap_freeze();
    }
    replays.stop_recording();
    if (race::RaceField* field = run.active_field()) {
        // The recording takes its record from this field, so the finish has to be in it before
        // `latch_run` below.
        race::exact_exit_finish(*field, launch.go_timing);
    }
    replays.latch_run(mode);
    // -1 stands for no best lap when the run has no track.
    const double best_lap = run.track() ? run.track()->best_lap_time() : -1;
    SoloNews ranked;
    // Timed speed runs are ranked by top speed in km/h, all others by best lap. `ranked` comes
    // back filled with what the ranking asks for, and takes effect only through `take_solo_news`.
    parts.solo.rank_finish(
        solo_run(run, launch, mode, parts.lap_events, parts.setup, vfs_of(screen_app),
                 screen_app ? screen_app->gpu.get() : nullptr),
        launch.go_timing ? run.tally().top_speed() : best_lap, launch.go_timing, -2, ranked);
    take_solo_news(parts, ranked);
    log_message(LogLevel::info,
                "Race: pause EXIT is the run's finish (best lap %.3f s, top %.1f km/h)", best_lap,
                run.tally().top_speed());
}

}  // namespace trov::race_screen
