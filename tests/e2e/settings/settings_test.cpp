#include <gmock/gmock.h>

#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

// The Display page's VSync row, in canvas units: the fourth row of the list.
constexpr const char* kTapVsync = "wait:2;click:330 108;wait:2";

TEST(Settings, ATapWritesTheSettingAtOnceAndTheNextStartUsesIt) {
    const Game game = Game::without_display();
    game.shot(
        {sample_disc_path(), "--screen", "settings"},
        {{"TROV_SETTINGS_TAB", "1"}, {"TROV_POINTER_SCRIPT", kTapVsync}, {"TROV_SHOT_FRAME", "8"}});
    EXPECT_EQ(game.config().get_or("video", "vsync"), "0");
    EXPECT_THAT(game.log(), HasSubstr("Closed normally"));

    game.shot({sample_disc_path()}, {{"TROV_SHOT_FRAME", "2"}});
    EXPECT_THAT(game.log(), HasSubstr("vsync off"));
}

}  // namespace
}  // namespace trov::test
