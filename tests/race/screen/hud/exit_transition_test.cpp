/*
 * Steps an exit frame by frame until it yields what follows, then expects it to be idle; a second
 * exit is cancelled part-way.
 */
#include "race/screen/hud/exit_transition.h"

#include <gtest/gtest.h>

namespace trov::race_screen {
namespace {

using Then = ExitTransition::Then;

TEST(ExitTransition, WhatFollowsComesAfterNineteenFramesOnce) {
    ExitTransition exit;
    EXPECT_FALSE(exit.running());
    exit.begin(Then::to_menu);
    int frames = 0;
    std::optional<Then> then;
    // The cap of 100 makes a step that never yields fail the count instead of hanging.
    while (!then && frames < 100) {
        ASSERT_TRUE(exit.running());
        then = exit.step();
        ++frames;
    }
    EXPECT_EQ(frames, 19);
    EXPECT_EQ(then, Then::to_menu);
    EXPECT_FALSE(exit.running());

    exit.begin(Then::run_end);
    exit.step();
    exit.cancel();
    EXPECT_FALSE(exit.running()) << "a new run drops a fade under way";
}

}  // namespace
}  // namespace trov::race_screen
