/*
 * Tells the caller when a race is due to be paused, left or quit, from the plan's values and the
 * clocks it is handed. A value of 0 or less turns its exit off. Three of the tests zero their
 * value as they fire; `quit_now` cannot, its plan being const, and stays true on later calls.
 */
#include "race/screen/launch/preset_exits.h"

#include "race/screen/launch/debug_preset.h"

namespace trov::race_screen {

bool PresetExits::laps_done(LaunchPlan& plan, bool driving, int laps_completed) {
    if (plan.exit_laps <= 0 || !driving || laps_completed < plan.exit_laps) {
        return false;
    }
    plan.exit_laps = 0;
    return true;
}

bool PresetExits::pause_due(LaunchPlan& plan, double race_clock, bool paused, bool menu_open) {
    if (plan.pause_at <= 0 || race_clock < plan.pause_at || paused || menu_open) {
        return false;
    }
    plan.pause_at = 0;
    return true;
}

bool PresetExits::leave_now(LaunchPlan& plan, bool run_over, double dt) {
    if (plan.leave <= 0 || !run_over) {
        return false;
    }
    leave_clock_ += dt;
    // The limit must be passed, not just reached: with `leave` 2 and steps of 0.5, the fifth call
    // answers true.
    if (leave_clock_ <= plan.leave) {
        return false;
    }
    leave_clock_ = 0;
    plan.leave = 0;
    return true;
}

bool PresetExits::quit_now(const LaunchPlan& plan, double dt) {
    if (plan.quit <= 0) {
        return false;
    }
    quit_clock_ += dt;
    return quit_clock_ > plan.quit;
}

}  // namespace trov::race_screen
