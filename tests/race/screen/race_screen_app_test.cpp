// The race screen inside the application: what it gives back when it goes.

#include <gtest/gtest.h>

#include "race/screen/race_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using RaceScreenInApp = AppTest;

TEST_F(RaceScreenInApp, LeavingGivesBackTheAspectThatAFilmReplayImposed) {
    start({sample_disc_path()});
    const std::size_t below = app->screens.size();
    app->push(std::make_unique<race_screen::RaceScreen>());
    frame();
    ASSERT_EQ(app->screens.size(), below + 1);
    // A replay shown as film makes the whole program 4:3 while it plays.
    app->display.aspect_override = platform::Aspect::standard;
    press(PadButton::Triangle);
    frame();
    ASSERT_EQ(app->screens.size(), below) << "Triangle closes the selection page";
    EXPECT_FALSE(app->display.aspect_override.has_value());
}

}  // namespace
}  // namespace trov::test
