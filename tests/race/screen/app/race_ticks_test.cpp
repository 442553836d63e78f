// The race screen's ticks inside the application, as a frame runs them: the drivers, the
// recorder, the lap events and the timing messages, the field's sounds, the course's ambience and
// the lines they log. Once the race has loaded, a tick allocates nothing; nor does a whole frame
// of the application, once the first frames have grown what the views keep.

#include <gtest/gtest.h>

#include <SDL3/SDL_video.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/process/environment.h"
#include "core/text/strings.h"
#include "core/time/tick.h"
#include "race/screen/race_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/support/allocations/allocation_count.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

/// The race screen under a screen that hands it every call and counts what its drawing
/// allocates, which tells the screen's drawing apart from the rest of a frame.
class CountedDrawing : public Screen {
public:
    void update(App& app, double dt) override { race().update(app, dt); }
    void render(App& app, Ui& ui) override {
        const std::size_t before = allocation_count();
        race().render(app, ui);
        drawn += allocation_count() - before;
    }
    void on_event(App& app, const SDL_Event& event) override { race().on_event(app, event); }
    bool wants_menu_input() const override { return race().wants_menu_input(); }
    bool menu_input_any_device() const override { return race().menu_input_any_device(); }
    TouchLayout touch_layout() const override { return race().touch_layout(); }
    bool touch_top_row() const override { return race().touch_top_row(); }
    TouchSwitches touch_switches() const override { return race().touch_switches(); }
    bool touch_fades() const override { return race().touch_fades(); }
    bool adaptive_ui() const override { return race().adaptive_ui(); }
    bool follows_aspect() const override { return race().follows_aspect(); }
    bool update_prompts() const override { return race().update_prompts(); }
    bool takes_dropped_file(const std::string& path) const override {
        return race().takes_dropped_file(path);
    }
    bool clickable(float x, float y) const override { return race().clickable(x, y); }
    bool presence(App& app, PresenceText& text) override { return race().presence(app, text); }

    std::size_t drawn = 0;  ///< What the race screen's drawing has allocated.

private:
    Screen& race() const { return *race_; }

    std::unique_ptr<Screen> race_ = std::make_unique<race_screen::RaceScreen>();
};

/// The application with its 3D renderer, and a race screen in it.
class RaceInApp : public AppTest {
protected:
    RaceInApp() {
        gpu = true;
        // The GPU needs a real display: the tests run under a virtual X server.
        unset_env("SDL_VIDEO_DRIVER");
        set_env("TROV_NO_ENV", "1");
        // A --shot run steps each frame by one tick; its picture is never due.
        set_env("TROV_SHOT_FRAME", "100000000");
    }
    ~RaceInApp() override {
        stop();
        for (const char* name : {"TROV_RACE", "TROV_NO_ENV", "TROV_SHOT_FRAME"}) {
            unset_env(name);
        }
    }

    /// Starts the preset's race on `course`, under a `CountedDrawing` when asked, and draws
    /// frames until it has loaded. The race screen reads the preset when it is made.
    void race(const std::string& preset, const std::string& course = "crestpark",
              bool count_drawing = false) {
        const std::string loaded = "Race: " + course + " with";
        const std::size_t from = log.text().size();
        const auto has_loaded = [&] { return log.text().find(loaded, from) != std::string::npos; };
        set_env("TROV_RACE", preset);
        start({sample_disc_path(), "--render-scale", "0.5", "--shot", data.path() + "/never.png"});
        ASSERT_TRUE(app->gpu) << "no 3D renderer here";
        SDL_SetWindowSize(app->window, 320, 180);
        if (count_drawing) {
            auto screen = std::make_unique<CountedDrawing>();
            counted = screen.get();
            app->push(std::move(screen));
        } else {
            app->push(std::make_unique<race_screen::RaceScreen>());
        }
        for (int i = 0; i < 600 && !has_loaded(); ++i) {
            frame();
        }
        ASSERT_TRUE(has_loaded()) << log.warnings();
        frame();
    }

    /// What frames allocate, counted over those that log no line: such a frame may build a
    /// pipeline on its first use or open a file.
    struct QuietFrames {
        int count = 0;
        std::size_t whole = 0;    ///< The application's whole frames.
        std::size_t drawing = 0;  ///< The race screen's drawing in them.
    };

    /// Runs `count` frames, each a tick, of the race under `screen`.
    QuietFrames quiet_frames(const CountedDrawing& screen, int count) {
        std::size_t seen = log.text().size();
        QuietFrames quiet;
        for (int i = 0; i < count; ++i) {
            const std::size_t drawn_before = screen.drawn;
            const std::size_t before = allocation_count();
            frame();
            const std::size_t made = allocation_count() - before;
            const std::size_t now = log.text().size();
            if (now == seen) {
                ++quiet.count;
                quiet.whole += made;
                quiet.drawing += screen.drawn - drawn_before;
            }
            seen = now;
        }
        return quiet;
    }

    bool logged(const std::string& text) const {
        return log.text().find(text) != std::string::npos;
    }

    LogCapture log;
    CountedDrawing* counted = nullptr;  ///< The screen of the last race that counts its drawing.
};

/// The same for each preset of the parameter.
class RaceTicksInApp : public RaceInApp, public testing::WithParamInterface<const char*> {};

// A three-lap race run by the screen's updates alone, a tick each, and the wait on its results.
// Every tick once the race has loaded counts: the countdown with its beeps, each lap's end, the
// finish and the lines they log, but those that start a song or the finish's music, which open
// their files on the disc.
TEST_P(RaceTicksInApp, AllocateNothingOnceTheRaceHasLoaded) {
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
