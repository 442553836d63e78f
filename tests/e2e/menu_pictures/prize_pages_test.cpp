// The prize pages after a race, drawn by the real program: a page keeps its prize on screen to
// its last frame.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

/// The cup's gold, lit or in shade.
bool gold(Color c) {
    return c.r > 120 && c.g > 80 && c.b < 90 && c.r > c.b * 2;
}

bool white(Color c) {
    return c.r > 180 && c.g > 180 && c.b > 180;
}

/// Pixels of a box of the 640 by 360 canvas that pass `test`, stepping half a unit.
template <typename Test>
int count(const Shot& shot, float left, float top, float right, float bottom, Test test) {
    int found = 0;
    for (float y = top; y < bottom; y += 0.5f) {
        for (float x = left; x < right; x += 0.5f) {
            found += test(shot.at(x, y)) ? 1 : 0;
        }
    }
    return found;
}

/// The prize page of a won race, on the frame on which `frame` of its steps has run.
Shot prize_page(const Game& game, const std::string& keys, int frame) {
    return game.shot({sample_disc_path(), "--screen", "zvprize", "--msaa", "1"},
                     {{"TROV_PRIZE", "G_e_sun_0001:0"},
                      {"TROV_CLOCK_START", "1798675200"},
                      {"TROV_KEY_SCRIPT", keys},
                      {"TROV_SHOT_FRAME", std::to_string(frame)}});
}

TEST(PrizePages, ThePageConfirmedLastShowsItsPrizeUntilItCloses) {
    // The count-up has ended by frame 300, and the page's OK takes the Return then. The screen
    // closes on the frame after the Return acts, so frame 302 is the page's last.
    const std::string keys = "wait:300;tap:Return;wait:10";
    for (const int frame : {301, 302}) {
        const Game game;
        const Shot shot = prize_page(game, keys, frame);
        // The cup stands in the page's middle, the credits right of it: "Cr. 22,000" reaches
        // past x = 425, where the page's own placeholder "Cr. 0" ends.
        EXPECT_GT(count(shot, 290, 130, 350, 250, gold), 2000) << "the cup, frame " << frame;
        EXPECT_GT(count(shot, 425, 188, 460, 202, white), 20) << "the credits, frame " << frame;
    }
}

}  // namespace
}  // namespace trov::test
