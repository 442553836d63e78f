#include "race/screen/race_parts.h"

#include "core/maths/random.h"
#include "sim/field/race_vehicle.h"

namespace trov::race_screen {

StartSources WithHud::start_sources() const {
    return {.mode = mode,
            .run = run,
            .launch = launch,
            .replays = replays,
            .result = result,
            .quick_menus = menus.quick,
            .setup = setup};
}

void RaceParts::begin_race() {
    setup.own_launch.restore(launch);
    setup.setup_from_replay = false;
    paints.forget_replay();
    ghosts.forget();
    replays.forget_ghost();
    run.forget_solo_recorders();
    menus.quick.forget_items();
}

void RaceParts::begin_run() {
    result.begin_run(upkeep.condition().kept_condition().odometer);
    menus.begin_run();
    replays.begin_run();
    solo.begin_run();
    pods.begin_run();
    watched.begin_run();
    upkeep.begin_run();
    mode.begin_run();
    ghosts.begin_run();
}

void RaceParts::start_run() {
    run.reset_run_state(launch);
    watched.start_run();
    pods.reset_timers();
    flying.reset();
    world.reset_effects(*run.track(), static_cast<float>(run.pre_start_time()));
    // Every run, live or watched, draws the same random numbers from its start.
    vu0_random().init(0.1f);
    drivers.reset();
    if (launch.request.second.transmission >= 0) {
        drivers.choose_second_gearbox(launch.request.second.transmission == 0);
    }
    cameras.snap_player(run.player_vehicle()->state());
    if (run.has_second()) {
        cameras.snap_second(run.drawn().second_previous());
    }
    mode.resume();
    menus.quick.close();
    exit_transition.cancel();
    result.start_results();
    audio.reset_countdown();
    // A championship round's panel goes on to the points it gave and the totals after it.
    hud.results.pages.reset(launch.from_menu && launch.request.round >= 1 &&
                            !mode.replay_playing());
    lap_events.reset();
    solo.reset_machine_test(launch.machine_test_kind);
}

void RaceParts::leave_race() {
    run.unload();
    world.clear();
    run.leave_course();
    // What a watched replay brought in goes, so the page offers the launch's own race again.
    setup.own_launch.restore(launch);
    mode.leave_race();
    menus.end_race();
    replays.end_race();
    exit_transition.cancel();
}

}  // namespace trov::race_screen
