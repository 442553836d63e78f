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

}  // namespace
}  // namespace trov::race_screen
