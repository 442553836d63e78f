// The race screen's ticks inside the application, as a frame runs them: the drivers, the
// recorder, the lap events and the timing messages, the field's sounds, the course's ambience and
// the lines they log. Once the race has loaded, a tick allocates nothing; nor does a whole frame
// of the application, once the first frames have grown what the views keep.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/text/strings.h"
#include "core/time/tick.h"
#include "tests/race/screen/app/race_in_app.h"
#include "tests/support/allocations/allocation_count.h"

namespace trov::test {
namespace {

/// The same for each preset of the parameter.
class RaceTicksInApp : public RaceInApp, public testing::WithParamInterface<const char*> {};

// A three-lap race run by the screen's updates alone, a tick each, and the wait on its results.
// Every tick once the race has loaded counts: the countdown with its beeps, each lap's end, the
// finish and the lines they log, but those that start a song or the finish's music, which open
// their files on the disc.
TEST_P(RaceTicksInApp, AllocateNothingOnceTheRaceHasLoaded) {
    race(GetParam());
    Screen& screen = *app->top_screen();
    std::size_t seen = log.text().size();
    int laps = 0;
    int finished_at = -1;
    int counted_ticks = 0;
    int lap_ends_counted = 0;
    std::size_t allocations = 0;
    constexpr int kResultsWait = 10 * 60;
    for (int tick = 0; tick < 5 * 60 * 60; ++tick) {
        const std::size_t before = allocation_count();
        screen.update(*app, kTickSeconds);
        const std::size_t made = allocation_count() - before;
        const std::string text = log.text();
        const std::string_view logged_now = std::string_view(text).substr(seen);
        seen = text.size();
        const bool lap_end = contains(logged_now, "Race: lap ");
        laps += lap_end ? 1 : 0;
        if (contains(logged_now, "Race: finished")) {
            finished_at = tick;
        }
        if (!contains(logged_now, "Playing ")) {
            allocations += made;
            ++counted_ticks;
            lap_ends_counted += lap_end ? 1 : 0;
        }
        if (finished_at >= 0 && tick - finished_at >= kResultsWait) {
            break;
        }
    }
    EXPECT_GE(finished_at, 0) << "the race ran to its end";
    EXPECT_EQ(laps, 3);
    EXPECT_EQ(lap_ends_counted, 3) << "the first and second laps' ends and the finish";
    EXPECT_GT(counted_ticks, 3 * 60 * 60) << "three laps of a minute or more";
    EXPECT_EQ(allocations, 0u);
}

// One player, and two on a split screen.
INSTANTIATE_TEST_SUITE_P(Players, RaceTicksInApp,
                         testing::Values("course=crestpark,event=ANST0001,laps=3,auto=1",
                                         "course=crestpark,event=ANST0001,laps=3,auto=1,p2=1"));

// Whole frames of the application with a race, a tick each: the input and the button prompts,
// the race screen's update with the music and a replay's direction, and its drawing: the views
// with the course's effects and passes, the cars' lights, the wet road, a seated camera's mirror,
// a replay's and a split screen's views, and the HUD over them. The first four seconds of each
// race pass uncounted.
TEST_F(RaceInApp, FramesAllocateNothingOnceTheyHaveGrownTheirRoom) {
    struct Case {
        const char* course;
        const char* preset;
    };
    constexpr Case kRaces[] = {
        {"crestpark", "course=crestpark,event=ANST0001,laps=3,auto=1,warp=20"},
        {"harbour", "course=harbour,event=ANST0001,laps=3,auto=1,warp=20,cam=2"},
        {"crestpark",
         "course=crestpark,event=ANST0001,auto=1,warp=20,watch=1,rwarp=8,rmode=1,ritems=127"},
        {"harbour", "course=harbour,event=ANST0001,laps=3,auto=1,warp=20,p2=1"},
    };
    for (const Case& race_case : kRaces) {
        race(race_case.preset, race_case.course, true);
        quiet_frames(*counted, 240);
        const QuietFrames quiet = quiet_frames(*counted, 300);
        EXPECT_GT(quiet.count, 250) << race_case.preset;
        // A frame that made its lists anew allocated hundreds of times.
        EXPECT_EQ(quiet.whole, 0u)
            << race_case.preset << ": " << quiet.drawing << " of them in the race screen's drawing";
    }
}

}  // namespace
}  // namespace trov::test
