// The cars in the race, drawn by the real program: a car keeps its paint's colour on its side away
// from the sun, which the chase camera sees whenever the car drives toward the sun.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/e2e/race/preset_race.h"

namespace trov::test {
namespace {

TEST(RaceCarLight, AWhiteCarDrivingTowardTheSunStillLooksLight) {
    const Game game;
    // Twenty seconds into Crest Park the white Wren drives into the sun, its tail to the camera.
    const Shot shot = game.shot(
        {sample_disc_path(), "--screen", "race", "--msaa", "1"},
        {{"TROV_RACE", "course=crestpark,car=arden_wren_01,paint=0,line=90,warp=20,music=0"},
         {"TROV_SHOT_FRAME", "60"}});
    ASSERT_NE(game.log().find("crestpark with arden_wren_01"), std::string::npos);
    // The tail of the car, in the middle of the picture's foot.
    std::vector<int> levels;
    for (float y = 250; y < 280; y += 2) {
        for (float x = 295; x < 345; x += 2) {
            const Color c = shot.at(x, y);
            levels.push_back(std::min({c.r, c.g, c.b}));
        }
    }
    std::ranges::sort(levels);
    const int median = levels[levels.size() / 2];
    EXPECT_GT(median, 90) << "the white car is dark in the sun's shade";
}

}  // namespace
}  // namespace trov::test
