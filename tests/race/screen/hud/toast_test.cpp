#include "race/screen/hud/toast.h"

#include <gtest/gtest.h>

namespace trov::race_screen {
namespace {

TEST(Toast, ALineStaysItsTimeUnlessItIsWithdrawn) {
    Toast toast;
    toast.show("Get ready!");
    toast.count_down(2.9);
    EXPECT_EQ(toast.shown(), "Get ready!");
    toast.count_down(0.2);
    EXPECT_EQ(toast.shown(), "");

    toast.show("Get ready!");
    toast.withdraw("Waiting for the other players...");
    EXPECT_EQ(toast.shown(), "Get ready!");
    toast.withdraw("Get ready!");
    EXPECT_EQ(toast.shown(), "");
    // A withdrawn line shows again when it is said again.
    toast.show("Get ready!");
    EXPECT_EQ(toast.shown(), "Get ready!");
}

TEST(Toast, OverAMenuTheLineStandsClearOfItsPanel) {
    // The pause's "more options" list and the sample disc's pause card: the line's own place
    // (80 to 98) would cross their titles.
    for (const float panel_top : {86.0f, 57.9f}) {
        const float top = Toast::top_above(panel_top);
        EXPECT_LE(top + Toast::kHeight, panel_top) << panel_top;
        EXPECT_GE(top, 26) << "below the pause's hint, which ends at 26";
    }
    EXPECT_EQ(Toast::top_above(200), Toast::kTop) << "a panel lower down leaves it in its place";
    EXPECT_EQ(Toast::top_above(-10), 30) << "no higher than just below the hint";
}

}  // namespace
}  // namespace trov::race_screen
