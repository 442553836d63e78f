/*
 * Checks that the music clock turns nanosecond times passed in by the caller into seconds of the
 * current piece, leaving pauses out.
 */
#include <gmock/gmock.h>

#include "audio/music_clock.h"

namespace trov {
namespace {

constexpr std::uint64_t kSecond = 1'000'000'000;

TEST(MusicClock, CountsFromThePiecesStartAndStandsStillWhilePaused) {
    MusicClock clock;
    EXPECT_EQ(clock.seconds(5 * kSecond), 0.0) << "nothing plays";
    clock.start(10 * kSecond);
    EXPECT_DOUBLE_EQ(clock.seconds(12 * kSecond), 2.0);
    clock.set_paused(true, 12 * kSecond);
    // A second pause must not move the moment the clock stopped: it stays at 12 s, so the resume
    // at 20 s continues from 2.0.
    clock.set_paused(true, 13 * kSecond);
    EXPECT_DOUBLE_EQ(clock.seconds(20 * kSecond), 2.0);
    clock.set_paused(false, 20 * kSecond);
    EXPECT_DOUBLE_EQ(clock.seconds(21 * kSecond), 3.0);
    clock.stop();
    EXPECT_EQ(clock.seconds(22 * kSecond), 0.0);
}

TEST(MusicClock, APieceStartedDuringAPauseWaitsForTheResume) {
    MusicClock clock;
    clock.start(kSecond);
    clock.set_paused(true, 3 * kSecond);
    clock.start(4 * kSecond);
    EXPECT_EQ(clock.seconds(9 * kSecond), 0.0);
    clock.set_paused(false, 9 * kSecond);
    EXPECT_DOUBLE_EQ(clock.seconds(10 * kSecond), 1.0);
}

}  // namespace
}  // namespace trov
