#include "race/screen/launch/preset_exits.h"

#include "race/screen/launch/debug_preset.h"

namespace trov::race_screen {

bool PresetExits::laps_done(DebugPreset& preset, bool driving, int laps_completed) {
    if (preset.exit_laps <= 0 || !driving || laps_completed < preset.exit_laps) {
        return false;
    }
    preset.exit_laps = 0;
    return true;
}

bool PresetExits::pause_due(DebugPreset& preset, double race_clock, bool paused, bool menu_open) {
    if (preset.pause_at <= 0 || race_clock < preset.pause_at || paused || menu_open) {
        return false;
    }
    preset.pause_at = 0;
    return true;
}

bool PresetExits::leave_now(DebugPreset& preset, bool run_over, double dt) {
    if (preset.leave <= 0 || !run_over) {
        return false;
    }
    leave_clock_ += dt;
    if (leave_clock_ <= preset.leave) {
        return false;
    }
    leave_clock_ = 0;
    preset.leave = 0;
    return true;
}

bool PresetExits::quit_now(const DebugPreset& preset, double dt) {
    if (preset.quit <= 0) {
        return false;
    }
    quit_clock_ += dt;
    return quit_clock_ > preset.quit;
}

}  // namespace trov::race_screen
