// When the results of a finished run give way to what follows.

#include <gtest/gtest.h>

#include "race/screen/results/results_wait.h"

namespace trov::race_screen {
namespace {

TEST(ResultsWait, TwoPlayersWaitByTheCarsThenForAConfirmOrFifteenSeconds) {
    struct Case {
        double after;
        std::int32_t cars;
        bool everyone;
        double all_at;
        bool confirm;
        bool over;
    };
    // Six cars wait 7.72 s; more than eight count as eight (7.96 s).
    const Case cases[] = {
        {7.7, 6, false, -1, true, false},   {7.8, 6, false, -1, true, true},
        {7.8, 6, false, -1, false, false},  {22.8, 6, false, -1, false, true},
        {22.7, 6, false, -1, false, false}, {20.0, 6, true, 4.9, false, true},
        {20.0, 6, true, 5.1, false, false}, {7.9, 12, false, -1, true, false},
        {8.0, 12, false, -1, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split_results_over(c.after, c.cars, c.everyone, c.all_at, c.confirm), c.over)
            << c.after << " s, " << c.cars << " cars";
    }
}

TEST(ResultsWait, SoloRunsAndLicenceOverlays) {
    EXPECT_FALSE(solo_results_over(4.9, 5.0, true));
    EXPECT_TRUE(solo_results_over(5.1, 5.0, true));
    EXPECT_FALSE(solo_results_over(14.9, 5.0, false));
    EXPECT_TRUE(solo_results_over(15.1, 5.0, false));
    // A pause exit that counts as the finish brings the results up at once.
    EXPECT_TRUE(solo_results_over(0.2, 0.1, true));

    EXPECT_FALSE(licence_results_over(100.0 / 60, 99, 50, false));
    EXPECT_TRUE(licence_results_over(101.0 / 60, 99, 50, false));
    EXPECT_FALSE(licence_results_over(49.0 / 60, 99, 50, true));
    EXPECT_TRUE(licence_results_over(50.0 / 60, 99, 50, true));
    EXPECT_FALSE(licence_results_over(90.0 / 60, 99, -1, true));
}

}  // namespace
}  // namespace trov::race_screen
