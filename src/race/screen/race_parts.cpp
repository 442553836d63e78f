#include "race/screen/race_parts.h"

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

void RaceParts::begin_run() {
    result.begin_run(upkeep.condition().kept_condition().odometer);
    menus.begin_run();
    replays.begin_run();
    solo.begin_run();
    pods.begin_run();
    watched.begin_run();
    upkeep.begin_run();
    mode.begin_run();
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
}

}  // namespace trov::race_screen
