// The race behind the menus: once a run is over, the player's car drives itself on while the
// pre-race or quick menu is up, and the run it ended is kept aside.

#include "app/app.h"
#include "race/menus/quick/quick_rules.h"
#include "race/screen/race_screen.h"

namespace trov::race_screen {

void RaceScreen::start_menu_backdrop(bool before_run) {
    if (mode.menu_backdrop) {
        end_backdrop_race(true);
    }
    int choice = race::menu_backdrop(run_kind(), before_run ? 1 : 0);
    if (quick_menu_run().vexlin_menus && vexlin_backdrop(run_facts())) {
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
    kept.backdrop_replay = finished_recording();
    restart_behind_menu();
    if (kept.backdrop_replay && !kept.backdrop_replay->inputs.empty()) {
        kept.last_run_replay = *kept.backdrop_replay;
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
    std::optional<race::Replay> last_run = kept.last_run_replay;
    restart_keeping_result();
    mode.quick_menu_open = open;
    mode.quick_menu_shown = shown;
    if (!kept.last_run_replay) {
        kept.last_run_replay = std::move(last_run);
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
    kept.restore_pre_demo(recorder);
    cameras.camera.set_mode(cameras.live_camera_mode);
}

void RaceScreen::stop_backdrop(App& app, bool restart_run) {
    if (!mode.menu_backdrop) {
        return;
    }
    end_backdrop_race(restart_run);
    run.lap_times = kept_lap_times;
    audio.silence(app);
}

}  // namespace trov::race_screen
