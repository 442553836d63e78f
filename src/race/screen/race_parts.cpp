#include "race/screen/race_parts.h"

namespace trov::race_screen {

RunSources RaceParts::run_sources() {
    return {.mode = mode,
            .run = run,
            .launch = launch,
            .cameras = cameras,
            .replays = replays,
            .result = result,
            .quick_menus = menus.quick,
            .kept_rows = menus.quick.kept_rows,
            .clocks = hud.clocks,
            .world = world,
            .setup = setup};
}

}  // namespace trov::race_screen
