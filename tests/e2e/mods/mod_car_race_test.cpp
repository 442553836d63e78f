// A mod car with a body of its own races as that body, whichever player drives it.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

/// The body shop's box body has two bright red tail lamps; its donor's tail has none.
bool tail_lamp_red(Color c) {
    return c.r > 180 && c.g < 80 && c.b < 80;
}

int count_in(const Shot& shot, float left, float top, float right, float bottom,
             bool (*is)(Color)) {
    int found = 0;
    for (float y = top; y < bottom; y += 0.5f) {
        for (float x = left; x < right; x += 0.5f) {
            found += is(shot.at(x, y)) ? 1 : 0;
        }
    }
    return found;
}

TEST(ModCarRace, PlayerTwosModCarWearsItsOwnBody) {
    const Game game;
    std::filesystem::create_directories(game.data.path("mods"));
    std::filesystem::copy(sample_disc_path("mods/sample_bodyshop"),
                          game.data.path("mods/sample_bodyshop"),
                          std::filesystem::copy_options::recursive);
    // Split side by side, player two's car stands on the grid in the middle of the right half.
    const Shot shot =
        game.shot({sample_disc_path(), "--screen", "race", "--msaa", "1", "--render-scale", "0.5"},
                  {{"TROV_RACE",
                    "course=crestpark,event=ANST0001,p2=1,car2=corvan_box,split=vertical,warp=3"},
                   {"TROV_SHOT_FRAME", "30"}});
    ASSERT_NE(game.log().find("Mod car 'corvan_box' (Corvan Box) from sample_bodyshop"),
              std::string::npos)
        << game.log();
    EXPECT_GT(count_in(shot, 420, 220, 540, 280, tail_lamp_red), 40) << "the box's tail lamps";
}

}  // namespace
}  // namespace trov::test
