#pragma once

#include "race/screen/runs/solo_runs.h"

namespace trov::test {

/// Hands a test a machine test's end and its marks crossed, which only a solo field's run reaches.
struct SoloStage {
    static void time_machine_test(race_screen::SoloRuns& solo, double time) {
        solo.machine_test_time_ = time;
    }
    static void cross_mark(race_screen::SoloRuns& solo) { solo.machine_crossings_.emplace_back(); }
};

}  // namespace trov::test
