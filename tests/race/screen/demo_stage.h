#pragma once

#include <cstdint>

#include "race/screen/replays/demonstrations/demonstration.h"
#include "race/screen/starts/watched_runs.h"

namespace trov::test {

/// Hands a test the demonstration's place in its frames, and the watched runs' drive of it, as a
/// run over a disc's demonstration would leave them.
struct DemoStage {
    static race_screen::DemoDrive& drive(race_screen::WatchedRuns& watched) {
        return watched.demo_;
    }
    /// The preview beside the menu plays the player's own recording, or not.
    static void preview_own_run(race_screen::WatchedRuns& watched, bool own) {
        watched.preview_own_run_ = own;
    }

    /// The demonstration's own run is at `frame`.
    static void seek(race_screen::DemoDrive& drive, std::uint64_t frame) {
        drive.demo_index_ = frame;
    }
    static std::uint64_t frame(const race_screen::DemoDrive& drive) { return drive.demo_index_; }
    /// The run that the developer preset has the demonstration drive is at `frame`.
    static void seek_preset(race_screen::DemoDrive& drive, std::uint32_t frame) {
        drive.auto_demo_index_ = frame;
    }
    static std::uint32_t preset_frame(const race_screen::DemoDrive& drive) {
        return drive.auto_demo_index_;
    }

    /// The run's licence result has been logged, as a graded demonstration logs it.
    static void log_licence(race_screen::DemoDrive& drive) { drive.licence_demo_logged_ = true; }
    static bool licence_logged(const race_screen::DemoDrive& drive) {
        return drive.licence_demo_logged_;
    }
};

}  // namespace trov::test
