// The race's records panel drawn by the real program on the disc's records page, which the
// career's records list shares.

#include <gtest/gtest.h>

#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

/// The pixels of a box that differ from the one at a point of it.
int marks(const Shot& shot, float left, float top, float right, float bottom, float x, float y) {
    const Color ground = shot.at(x, y);
    int count = 0;
    for (float row = top; row < bottom; row += 1) {
        for (float column = left; column < right; column += 1) {
            count += shot.at(column, row) != ground ? 1 : 0;
        }
    }
    return count;
}

TEST(RecordsPanel, HeadsItsColumnsOnThePageTheCareerShares) {
    // A race outside the career shows its course's laps on the records page, under the page's
    // own column headings; the same page serves the career's list, which starts below them.
    const Game game;
    const Shot panel =
        game.shot({sample_disc_path(), "--screen", "race", "--msaa", "1"},
                  {{"TROV_RACE", "course=crestpark,laps=1,auto=1,warp=200,quick=1,qm=records"},
                   {"TROV_SHOT_FRAME", "120"}});
    // "Car" over the car names at x = 50 of the page, "Best" and "Date" over the last columns;
    // the card shows through between them.
    EXPECT_GT(marks(panel, 115, 74, 135, 84, 320, 79), 10);
    EXPECT_GT(marks(panel, 430, 74, 520, 84, 320, 79), 20);
}

}  // namespace
}  // namespace trov::test
