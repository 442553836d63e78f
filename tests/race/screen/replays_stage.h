#pragma once

#include "race/screen/runs/run_replays.h"

namespace trov::test {

/// Hands a test the recordings that a race screen's replays latch, so that it can set them as a
/// run would have left them.
struct ReplaysStage {
    static race_screen::LatchedReplays& latched(race_screen::RunReplays& replays) {
        return replays.latched_;
    }
};

}  // namespace trov::test
