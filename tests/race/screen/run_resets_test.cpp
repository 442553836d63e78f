// What a new run clears: the state each part keeps for one run only is gone once the screen
// begins the next.

#include <gtest/gtest.h>

#include "race/screen/race_parts.h"
#include "replays_stage.h"

namespace trov::race_screen {
namespace {

race::Replay replay_of(std::size_t ticks) {
    race::Replay replay;
    replay.inputs.resize(ticks);
    return replay;
}

TEST(RunResets, ANewRunReopensTheRetryAndForgetsTheLastRun) {
    RaceParts parts;
    parts.menus.pause.lock_retry();
    LatchedReplays& latched = test::ReplaysStage::latched(parts.replays);
    latched.restore_last_run(replay_of(3));
    ASSERT_TRUE(parts.menus.pause.retry_locked());
    ASSERT_TRUE(latched.last_run_replay());

    parts.begin_run();

    EXPECT_FALSE(parts.menus.pause.retry_locked()) << "the finish's lock lasts one run";
    EXPECT_FALSE(latched.last_run_replay()) << "the last run's replay is not the new run's";
}

}  // namespace
}  // namespace trov::race_screen
