// The race screen inside the application: what it gives back when it goes, and a theater's replay
// that cannot play.

#include <gmock/gmock.h>

#include <memory>

#include "race/replay/replay_storage.h"
#include "race/screen/race_screen.h"
#include "race/screen/runs/run_replays.h"
#include "sim/record/race_record.h"
#include "tests/app/app_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using RaceScreenInApp = AppTest;
using testing::HasSubstr;

TEST_F(RaceScreenInApp, LeavingGivesBackTheAspectThatAFilmReplayImposed) {
    start({sample_disc_path()});
    const std::size_t below = app->screens.size();
    app->push(std::make_unique<race_screen::RaceScreen>());
    frame();
    ASSERT_EQ(app->screens.size(), below + 1);
    // A replay shown as film makes the whole program 4:3 while it plays.
    app->display.impose_aspect(platform::Aspect::standard);
    press(PadButton::Triangle);
    frame();
    ASSERT_EQ(app->screens.size(), below) << "Triangle closes the selection page";
    EXPECT_FALSE(app->display.imposed_aspect().has_value());
}

/// A saved replay of Crest Park in a car that no disc has, in the replay folder of `app`.
std::string save_replay_of_unknown_car(const App& app) {
    auto record = std::make_shared<sim::exact::RaceRecord>();
    record->course_name = "crestpark";
    record->entries.resize(1);
    race::Replay replay{.course = "crestpark", .car = "no_such_car"};
    replay.inputs.resize(60);
    replay.record = record;
    return race::save_replay(replay, race_screen::replay_dir(app)).value_or("");
}

TEST_F(RaceScreenInApp, ATheaterReplayThatCannotPlayShowsTheFailurePageAndGoesBack) {
    struct Case {
        const char* what;
        bool saved;
        const char* reason;
    };
    const Case cases[] = {
        {"a car the disc lacks", true, "unknown course or car: crestpark / no_such_car"},
        {"a file gone from the folder", false, "replay not found: "},
    };
    for (const Case& c : cases) {
        start({sample_disc_path()});
        const LogCapture log;
        menu::flow::GameRequest request;
        request.kind = menu::flow::GameRequest::Kind::game;
        request.action = "theater_replay";
        request.replay_path =
            c.saved ? save_replay_of_unknown_car(*app) : data.path("replays/gone.zv3replay");
        ASSERT_FALSE(request.replay_path.empty()) << c.what;
        const std::size_t below = app->screens.size();
        app->push(race_screen::make_menu_race_screen(request));
        // The loading picture, the set-up, and the race's begin.
        for (int i = 0; i < 4; ++i) {
            frame();
        }
        const std::string logged =
            std::string("Race: could not start the menu's race: ") + c.reason;
        EXPECT_THAT(log.text(), HasSubstr(logged)) << c.what;
        // Circle would open the saved replays on the selection page; the failure page closes.
        ASSERT_EQ(app->screens.size(), below + 1) << c.what;
        press(PadButton::Circle);
        frame();
        EXPECT_EQ(app->screens.size(), below) << c.what << ": back to the theater";
    }
}

}  // namespace
}  // namespace trov::test
