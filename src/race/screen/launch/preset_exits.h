#pragma once

namespace trov::race_screen {

struct LaunchPlan;

/// The developer preset's ways out of a race: its pause exit once the laps it names are done, its
/// pause at a time of the race, leaving a menu's race a number of seconds after its run has ended,
/// and quitting the program a number of seconds after the start. Each happens once: the preset's
/// value is cleared when it does. Owns the two clocks; main thread only.
class PresetExits {
public:
    /// The laps the preset names are done while the player drives: the pause's exit is due.
    static bool laps_done(LaunchPlan& plan, bool driving, int laps_completed);
    /// The race clock has reached the preset's pause, with no pause or menu up: it is due now.
    static bool pause_due(LaunchPlan& plan, double race_clock, bool paused, bool menu_open);
    /// Counts the frame while the run is over; true once the preset's seconds have passed.
    bool leave_now(LaunchPlan& plan, bool run_over, double dt);
    /// Counts the frame; true once the preset's seconds have passed.
    bool quit_now(const LaunchPlan& plan, double dt);

private:
    double leave_clock_ = 0;
    double quit_clock_ = 0;
};

}  // namespace trov::race_screen
