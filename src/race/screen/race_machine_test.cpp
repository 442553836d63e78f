#include "core/log.h"
#include "race/screen/race_screen.h"
#include "race/track/race_track.h"

namespace trov::race_screen {

// The crossings found here are read by the lap events of the next tick, which come before the
// solo run's step moves the car and its clock.
void RaceScreen::tick_machine_test(bool finished_before) {
    if (!launch.go_timing) {
        return;
    }
    const double distance_before = machine_distance;
    const double clock_before = machine_clock;
    machine_distance = run.track->race_distance();
    machine_clock = run.race_clock;
    machine_crossings.clear();
    if (run.time_to_start() > 0 || distance_before < 0) {
        return;
    }
    const bool driving = !finished_before && !mode.demo_playing && !mode.menu_backdrop;
    if (!driving && !mode.replay_playing) {
        return;
    }
    machine_crossings = machine_marks.update(distance_before, machine_distance, run.track->length(),
                                             clock_before, machine_clock);
    for (const race::MachineTest::Crossing& crossing : machine_crossings) {
        log_message(LogLevel::info, "Race: machine test %s %d at %.3f s",
                    crossing.finish ? "finish" : "split", crossing.mark,
                    static_cast<double>(crossing.ms) / 1000);
    }
}

}  // namespace trov::race_screen
