#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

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
    const ProcessResult result = run({source_path("scripts/on-display"), "--screen", "1280x720",
                                      "bash", source_path("tests/e2e/window/keys_through_hub.sh"),
                                      program_path("trov"), sample_disc_path()},
                                     {{"TROV_DATA_DIR", game.data.path()},
                                      {"SDL_AUDIO_DRIVER", "dummy"},
                                      {"SDL_VIDEO_DRIVER", "x11"}});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(game.log(), EndsWith("Closed normally\n"));
}

/// The fastest that the player's car went in a live run, from a race trace.
double fastest_live_speed(const std::string& trace) {
    double fastest = 0;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t last = line.rfind(' ');
        if (line.starts_with("L ") && last != std::string::npos) {
            fastest = std::max(fastest, std::stod(line.substr(last + 1)));
        }
    }
    return fastest;
}

/// Drives off, pauses and leaves the race ("Exit", then "Yes, leave"); after its replay has played
/// to the end, leaves the result menu, the selection page and the hub, whose question it answers
/// with Quit. F12 saves a picture of the game as it runs: on the pause menu and on the result menu.
constexpr const char* kKeysThroughARace =
    "wait:2; down:W; wait:120; up:W;"
    "tap:Escape; wait:15; tap:F12; tap:Down; wait:15; tap:Return; wait:15; tap:Up; wait:15;"
    "tap:Return; wait:700;"
    "tap:F12; wait:2; tap:Escape; wait:12; tap:Return; wait:40; tap:Escape; wait:40; tap:Escape;"
    "wait:10; tap:Right; wait:2; tap:Return";

std::size_t screenshots_in(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::directory_iterator pictures(folder);
    return static_cast<std::size_t>(std::count_if(
        fs::begin(pictures), fs::end(pictures),
        [](const fs::directory_entry& entry) { return entry.path().extension() == ".png"; }));
}

TEST(Window, KeysThroughTheInputQueueDriveARaceAndLeaveItThroughItsMenus) {
    const Game game;
    // On the fixed clock. The keys end the run some 400 frames before its picture would; a run
    // that they leave open ends with a picture of where it stands.
    const std::string stuck = game.data.path("stuck.png");
    const ProcessResult result =
        game.run({sample_disc_path(), "--screen", "race", "--pace", "off", "--msaa", "1",
                  "--render-scale", "0.5", "--shot", stuck},
                 {{"TROV_SHOT_FRAME", "1400"},
                  {"TROV_KEY_SCRIPT", kKeysThroughARace},
                  {"TROV_RACE", "course=crestpark,event=ANST0001,laps=1,warp=5"},
                  {"TROV_RACE_TRACE", game.data.path("trace.txt")}});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string log = game.log();
    EXPECT_THAT(log, HasSubstr("Race: result to the menus:  started 1 finished 0"));
    EXPECT_THAT(log, HasSubstr("Race result: Arden Coupe"));
    EXPECT_THAT(log, EndsWith("Closed normally\n"));
    EXPECT_GT(fastest_live_speed(game.data.read_text("trace.txt")), 5) << "W drives the car";
    EXPECT_FALSE(std::filesystem::exists(stuck)) << "the keys left the game open: " << stuck;
    EXPECT_EQ(screenshots_in(game.data.path("screenshots")), 2u);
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
    // The hub's "Quit", and the Quit of the question that it asks.
    const Game game(
        Game::Variables{{"TROV_POINTER_SCRIPT", "wait:1;click:250 168;wait:2;click:388 196"}});
    game.data.write("config.ini", "[video]\ndynamic_resolution = on\ndynamic_start = 0.3\n");
    EXPECT_EQ(game.run({}).status, 0);
    EXPECT_THAT(game.log(), HasSubstr("Dynamic resolution: starting at 50% (the last race's)"));
}

}  // namespace
}  // namespace trov::test
