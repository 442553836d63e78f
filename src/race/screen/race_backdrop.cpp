// What drives behind the menus: once a run is over, the player's car drives itself on while the
// pre-race or quick menu is up and the run it ended is replays.kept aside, or a preview runs (a
// licence test's demonstration, or the player's own run shown again); both with nobody at the pad.

#include <cmath>

#include "app/app.h"
#include "race/clock/interpolate.h"
#include "race/menus/quick/quick_rules.h"
#include "race/screen/race_screen.h"
#include "race/track/race_track.h"

namespace trov::race_screen {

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
    replays.kept.backdrop_replay = replays.finished_recording(recording_sources());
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
        cameras.film_backdrop(camera_run(), dt);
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
        cameras.film_preview(camera_run(), dt);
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
