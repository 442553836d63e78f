/*
 * Feeds exit checks with presets parsed from text and finds the frame on which each says yes.
 * Leaving and quitting add up frame times in a PresetExits object, so one object has to serve all
 * the frames of a test.
 */
#include "race/screen/launch/preset_exits.h"

#include <gtest/gtest.h>

#include "race/screen/launch/debug_preset.h"

namespace trov::race_screen {
namespace {

// A quarter is exact in binary, so the sums meet 0.5 and 1 without rounding.
constexpr double kFrame = 0.25;

TEST(PresetExits, TheLapsExitComesOnceWhileThePlayerDrives) {
    LaunchPlan preset(parse_preset("exit_laps=2"));
    EXPECT_FALSE(PresetExits::laps_done(preset, true, 1));
    EXPECT_FALSE(PresetExits::laps_done(preset, false, 2)) << "not while a menu or replay is up";
    EXPECT_TRUE(PresetExits::laps_done(preset, true, 2));
    EXPECT_FALSE(PresetExits::laps_done(preset, true, 3)) << "once";
}

TEST(PresetExits, LeavingCountsOnlyTheFramesAfterTheRunAndComesOnce) {
    LaunchPlan preset(parse_preset("leave=1"));
    PresetExits exits;
    // Eight frames make 2 seconds, past the preset's 1, so time before the run's end must not
    // count.
    for (int frame = 0; frame < 8; ++frame) {
        EXPECT_FALSE(exits.leave_now(preset, false, kFrame)) << "the run is not over";
    }
    int frames = 0;
    while (!exits.leave_now(preset, true, kFrame) && frames < 100) {
        ++frames;
    }
    // Four refusals reach 1.0, which is not yet past the limit; the fifth call, at 1.25, leaves.
    EXPECT_EQ(frames, 4) << "more than a second of frames after the run";
    EXPECT_FALSE(exits.leave_now(preset, true, 10)) << "once";
}

TEST(PresetExits, QuittingWaitsForItsSeconds) {
    const LaunchPlan none(parse_preset(""));
    PresetExits exits;
    EXPECT_FALSE(exits.quit_now(none, 100));
    const LaunchPlan preset(parse_preset("quit=0.5"));
    EXPECT_FALSE(exits.quit_now(preset, kFrame));
    EXPECT_FALSE(exits.quit_now(preset, kFrame));
    // 0.25 and 0.5 do not pass the limit of 0.5; 0.75 does.
    EXPECT_TRUE(exits.quit_now(preset, kFrame));
}

}  // namespace
}  // namespace trov::race_screen
