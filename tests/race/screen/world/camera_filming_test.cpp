// The cameras through a run: the sweep over the grid, and a jump through a replay.

#include <gtest/gtest.h>

#include "core/time/tick.h"
#include "pad/pad_state.h"
#include "race/screen/world/cameras/cameras.h"
#include "race/track/race_track.h"
#include "tests/race/screen/sample_race.h"

namespace trov::race_screen {
namespace {

using test::SampleRace;

// Describes the current moment of a run for the cameras. The car is first shown where it stands so
// that the drawn player is current. The result points into the race, so it must not outlive it.
CameraRun filmed(SampleRace& race, double time_to_start, bool live) {
    race.run.show_player_where_it_stands();
    CameraRun run;
    run.directed.field = race.run.field();
    run.directed.player = race.run.player_vehicle();
    run.directed.player_drawn = &race.run.drawn().player();
    run.directed.track = race.run.track();
    run.time_to_start = time_to_start;
    run.live = live;
    return run;
}

TEST(CameraFilming, TheSweepOverTheGridIsTheDriversAndAPreviewsToo) {
    SampleRace race;
    ASSERT_NO_FATAL_FAILURE(
        race.build(SampleRace::launch("course=crestpark,event=ANST0001,laps=1")));
    Cameras cameras;
    const race::CameraRig& rig = cameras.camera();

    cameras.follow_player(filmed(race, 5, true), PadState{}, kTickSeconds);
    EXPECT_TRUE(rig.intro);
    // Five seconds before the signal, the progress is 1 - 240/600 = 0.6. The sweep ends a second
    // before the signal, and the four seconds left until then are 240 ticks at 60 a second.
    EXPECT_FLOAT_EQ(rig.intro_progress, 1.0f - 240.0f / 600);
    EXPECT_GT(rig.course_distance, 0);

    cameras.follow_player(filmed(race, 5, false), PadState{}, kTickSeconds);
    EXPECT_FALSE(rig.intro) << "a watched run does not sweep";
    cameras.film_preview(filmed(race, 5, false), kTickSeconds);
    EXPECT_TRUE(rig.intro) << "a preview keeps its sweep";

    cameras.follow_player(filmed(race, 0.5, true), PadState{}, kTickSeconds);
    EXPECT_FALSE(rig.intro) << "the sweep ends a second before the signal";
    // The progress runs on past 1 once the sweep is over: at the signal it is 60 ticks beyond the
    // end, and 1 + 60/600 gives 1.1.
    cameras.follow_player(filmed(race, 0, true), PadState{}, kTickSeconds);
    EXPECT_FLOAT_EQ(rig.intro_progress, 1.1f);
}

TEST(CameraFilming, AJumpThroughAReplayStepsTheFocusByWholeFrames) {
    SampleRace race;
    ASSERT_NO_FATAL_FAILURE(
        race.build(SampleRace::launch("course=crestpark,event=ANST0001,laps=1")));
    Cameras cameras;
    CameraRun run = filmed(race, 0, false);
    // The same half tick is given twice, first without a replay and then with one. The second
    // leaves the clock at 0.5, and the whole tick after it brings the clock back to 0.5, so the
    // clock keeps just the fraction of a frame.
    cameras.step_warped_focus(run, kTickSeconds / 2);
    EXPECT_EQ(cameras.direction().focus_clock, 0) << "only a replay keeps its focus";

    run.directed.replay_playing = true;
    cameras.step_warped_focus(run, kTickSeconds / 2);
    EXPECT_NEAR(cameras.direction().focus_clock, 0.5, 1e-9);
    cameras.step_warped_focus(run, kTickSeconds);
    EXPECT_NEAR(cameras.direction().focus_clock, 0.5, 1e-9);

    run.directed.two_player = true;
    cameras.step_warped_focus(run, kTickSeconds);
    EXPECT_NEAR(cameras.direction().focus_clock, 0.5, 1e-9) << "a split screen follows no focus";
}

}  // namespace
}  // namespace trov::race_screen
