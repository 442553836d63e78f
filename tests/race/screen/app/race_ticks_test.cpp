// The race screen's ticks inside the application, as a frame runs them: the drivers, the
// recorder, the lap events and the timing messages, the field's sounds, the course's ambience and
// the lines they log. Once the first lap has grown what they keep, a tick allocates nothing.

#include <gtest/gtest.h>

#include <SDL3/SDL_video.h>

#include <string>
#include <string_view>

#include "core/environment.h"
#include "core/strings.h"
#include "core/tick.h"
#include "race/screen/race_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/support/allocations/allocation_count.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

class RaceTicksInApp : public AppTest, public testing::WithParamInterface<const char*> {
protected:
    RaceTicksInApp() {
        gpu = true;
        // The GPU needs a real display: the tests run under a virtual X server.
        unset_env("SDL_VIDEO_DRIVER");
        set_env("TROV_NO_ENV", "1");
        // A --shot run steps each frame by one tick; its picture is never due.
        set_env("TROV_SHOT_FRAME", "100000000");
    }
    ~RaceTicksInApp() override {
        stop();
        for (const char* name : {"TROV_RACE", "TROV_NO_ENV", "TROV_SHOT_FRAME"}) {
            unset_env(name);
        }
    }

    /// Starts the preset's race and draws frames until it has loaded.
    void race(const std::string& preset) {
        set_env("TROV_RACE", preset);
        start({sample_disc_path(), "--render-scale", "0.5", "--shot", data.path() + "/never.png"});
        ASSERT_TRUE(app->gpu) << "no 3D renderer here";
        SDL_SetWindowSize(app->window, 320, 180);
        app->push(std::make_unique<race_screen::RaceScreen>());
        for (int i = 0; i < 600 && !logged("Race: crestpark with"); ++i) {
            frame();
        }
        ASSERT_TRUE(logged("Race: crestpark with")) << log.warnings();
        frame();
    }

    bool logged(const std::string& text) const {
        return log.text().find(text) != std::string::npos;
    }

    LogCapture log;
};

// A three-lap race run by the screen's updates alone, a tick each, and the wait on its results.
// The first lap passes uncounted; every later tick counts, the lap ends, the finish and the lines
// they log included, but the one that starts the finish's music, which opens its file on the disc.
TEST_P(RaceTicksInApp, AllocateNothingAfterTheFirstLap) {
    race(GetParam());
    log.reserve(1 << 20);
    Screen& screen = *app->top_screen();
    std::size_t seen = log.text().size();
    int laps = 0;
    int finished_at = -1;
    int counted_ticks = 0;
    int lap_ends_counted = 0;
    std::size_t allocations = 0;
    constexpr int kResultsWait = 10 * 60;
    for (int tick = 0; tick < 5 * 60 * 60; ++tick) {
        const bool after_first_lap = laps >= 1;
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
        if (after_first_lap && !contains(logged_now, "Playing ")) {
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
    EXPECT_EQ(lap_ends_counted, 2) << "the second lap's end and the finish";
    EXPECT_GT(counted_ticks, 2 * 60 * 60) << "two laps of a minute or more";
    EXPECT_EQ(allocations, 0u);
}

// One player, and two on a split screen.
INSTANTIATE_TEST_SUITE_P(Players, RaceTicksInApp,
                         testing::Values("course=crestpark,event=ANST0001,laps=3,auto=1",
                                         "course=crestpark,event=ANST0001,laps=3,auto=1,p2=1"));

}  // namespace
}  // namespace trov::test
