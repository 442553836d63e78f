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

TEST(Toast, OverAMenuTheLineStandsClearOfItsPanelAndOfWhatStandsAboveIt) {
    // The pause's "more options" list and the sample disc's pause card: the line's own place
    // (80 to 98) would cross their titles.
    for (const ToastRoom room : {ToastRoom{86, 234}, ToastRoom{57.9f, 199.3f}}) {
        const float top = Toast::top_over(room);
        EXPECT_LE(top + Toast::kHeight, room.panel_top) << room.panel_top;
        EXPECT_GE(top, 26) << "below the pause's hint, which ends at 26";
    }
    EXPECT_EQ(Toast::top_over({200, 300}), Toast::kTop) << "a panel lower down leaves it be";
    // In an online race the note "the race goes on" stands from 40 to 48 above the card, so
    // the line goes below the card; so it does under a panel that leaves no room above.
    for (const ToastRoom room : {ToastRoom{57.9f, 199.3f, 52}, ToastRoom{-10, 40}}) {
        EXPECT_EQ(Toast::top_over(room), room.panel_bottom + Toast::kGap) << room.panel_top;
    }
}

TEST(Toast, UnderAPagesWordsTheLineKeepsBelowThemOrToItsPlace) {
    // The sample result page's card ends at 311 of 360.
    EXPECT_EQ(Toast::top_below(311, 360), 311 + Toast::kGap);
    EXPECT_EQ(Toast::top_below(340, 360), Toast::kTop) << "no room under the words";
    EXPECT_EQ(Toast::top_below(std::nullopt, 360), Toast::kTop) << "a page without words";
}

}  // namespace
}  // namespace trov::race_screen
