// A race that drives on with nobody at the pad: the race behind the menus and the preview.

#include "race/clock/interpolate.h"
#include "race/screen/race_screen.h"

namespace trov::race_screen {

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
