#include "core/random.h"
#include "race/screen/race_screen.h"
#include "race/track/race_track.h"
#include "sim/field/race_field.h"
#include "sim/field/race_vehicle.h"

namespace trov::race_screen {

void RaceScreen::reset_run_state() {
    run.reset_run_state(launch);
    demo.auto_demo_index = 0;
    pods.reset_timers();
    flying.reset();
    world.reset_effects(*run.track, static_cast<float>(run.pre_start_time()));
    // Every run, live or watched, draws the same random numbers from its start.
    vu0_random().init(0.1f);
    drivers.reset();
    if (launch.request.second.transmission >= 0) {
        drivers.second_controls.automatic = launch.request.second.transmission == 0;
    }
    cameras.camera.snap(run.player_vehicle->state());
    if (run.has_second()) {
        cameras.second_camera.snap(run.second_previous_state);
    }
    mode.paused = false;
    mode.quick_menu_open = false;
    exit_transition.cancel();
    finish_overlay_delay = 5.0;
    all_finished_at = -1;
    audio.reset_countdown();
    // A championship round's panel goes on to the points it gave and the totals after it.
    result_panel.pages.reset(launch.from_menu && launch.request.round >= 1 && !mode.replay_playing);
    lap_events.reset();
    race_messages.clear();
    solo.reset_machine_test(launch.machine_test_kind);
}

}  // namespace trov::race_screen
