#include <gmock/gmock.h>

#include <cmath>

#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

TEST(Window, RealKeysMoveThroughTheHub) {
    const Game game;
    // A display of its own, since other tests' windows would take the focus.
    const ProcessResult result = run({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", "bash",
                                      source_path("tests/e2e/window/keys_through_hub.sh"),
                                      program_path("trov"), sample_disc_path()},
                                     {{"TROV_DATA_DIR", game.data.path()},
                                      {"SDL_AUDIO_DRIVER", "dummy"},
                                      {"SDL_VIDEO_DRIVER", "x11"}});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(game.log(), EndsWith("Closed normally\n"));
}

TEST(Window, GammaReachesPicturesOnlyWhenAskedFor) {
    const Game game(Game::Variables{{"TROV_SHOT_FRAME", "2"}});
    const Shot plain = game.shot({});
    ASSERT_THAT(game.log(), HasSubstr("3D renderer: SDL_GPU vulkan"));

    game.data.write("config.ini", "[video]\ngamma = 2\n");
    EXPECT_EQ(game.shot({}).pixels, plain.pixels);
    const Color background = game.shot({}, {{"TROV_SHOT_GAMMA", "1"}}).at(320, 300);
    EXPECT_NEAR(background.r, 255 * std::sqrt(plain.at(320, 300).r / 255.0), 1);
}

TEST(Window, ADebugDeviceSaysWhetherTheDriverChecksIt) {
    // Either answer will do, since the validation layer is a package of its own.
    const Game game(Game::Variables{{"TROV_SHOT_FRAME", "2"}});
    game.shot({});
    EXPECT_THAT(game.log(), Not(HasSubstr("Validation layers")));
    game.data.write("config.ini", "[video]\ngpu_debug = 1\n");
    game.shot({});
    EXPECT_THAT(game.log(), ContainsRegex("Validation layers (enabled|not found)"));
}

TEST(Window, DynamicResolutionStartsWhereTheLastRaceEnded) {
    const Game game(Game::Variables{{"TROV_POINTER_SCRIPT", "wait:1;click:250 168"}});
    game.data.write("config.ini", "[video]\ndynamic_resolution = on\ndynamic_start = 0.3\n");
    EXPECT_EQ(game.run({}).status, 0);
    EXPECT_THAT(game.log(), HasSubstr("Dynamic resolution: starting at 50% (the last race's)"));
}

}  // namespace
}  // namespace trov::test
