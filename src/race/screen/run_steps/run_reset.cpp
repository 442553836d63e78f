/*
 * Rewinds all that a run changes, so that the same built cars can start again. The run itself goes
 * first, because the effects and the cameras read its start time and its cars' states afterwards.
 * The track and the player's car are used unchecked, so both must exist.
 */
#include "race/screen/run_steps/run_reset.h"

#include "core/maths/random.h"
#include "race/screen/drive/drivers.h"
#include "race/screen/hud/exit_transition.h"
#include "race/screen/race_parts.h"
#include "sim/field/race_vehicle.h"

namespace trov::race_screen {

void reset_run_state(RaceParts& parts, Drivers& drivers, ExitTransition& exit_transition) {
    Run& run = parts.run;
    const Launch& launch = parts.launch;
    RunMode& mode = parts.mode;
    Cameras& cameras = parts.cameras;
    World& world = parts.world;
    WatchedRuns& watched = parts.watched;
    PodRace& pods = parts.pods;
    FlyingStart& flying = parts.flying;
    LatchedResult& result = parts.result;
    RaceAudio& audio = parts.audio;
    HudLayer& hud = parts.hud;
    LapEvents& lap_events = parts.lap_events;
    SoloRuns& solo = parts.solo;
    run.reset_run_state(launch);
    watched.start_run();
    pods.reset_timers();
    flying.reset();
    // The effects start from the run's pre-start time, which the reset above has settled.
    world.reset_effects(*run.track(), static_cast<float>(run.pre_start_time()));
    // Every run, live or watched, draws the same random numbers from its start.
    vu0_random().init(0.1f);
    drivers.reset();
    // A negative transmission leaves the gearbox as the drivers' reset left it; 0 passes true, and
    // a higher number false.
    if (launch.request.second.transmission >= 0) {
        drivers.choose_second_gearbox(launch.request.second.transmission == 0);
    }
    cameras.camera().snap(run.player_vehicle()->state());
    if (run.has_second()) {
        cameras.second_camera().snap(run.drawn().second_previous());
    }
    mode.resume();
    parts.menus.quick.close();
    exit_transition.cancel();
    result.start_results();
    audio.reset_countdown();
    // A championship round's panel goes on to the points it gave and the totals after it.
    hud.results.pages.reset(launch.from_menu && launch.request.round >= 1 &&
                            !mode.replay_playing());
    lap_events.reset();
    solo.reset_machine_test(launch.machine_test_kind);
}

}  // namespace trov::race_screen
