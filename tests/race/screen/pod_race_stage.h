#pragma once

#include "race/screen/runs/pod_race.h"

namespace trov::test {

/// Hands a test a pod race's intro, which only a Vexlin disc's pod race tells.
struct PodRaceStage {
    static void tell_intro(race_screen::PodRace& pods) { pods.intro_shown_ = true; }
    static bool intro_told(const race_screen::PodRace& pods) { return pods.intro_shown_; }
};

}  // namespace trov::test
