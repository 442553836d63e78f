/*
 * Checks the reason a failure page holds apart from whether it is shown, since noting, failing and
 * clearing affect the two differently.
 */
#include "race/screen/hud/failure_page.h"

#include <gtest/gtest.h>

namespace trov::race_screen {
namespace {

TEST(FailurePage, AFailureShowsTheReasonNotedLastOrSaysTheRaceCouldNotBeSetUp) {
    FailurePage page;
    page.fail_as_noted(true);
    EXPECT_EQ(page.reason(), "The race could not be set up.");
    EXPECT_TRUE(page.shown());

    FailurePage noted;
    noted.note("This disc has no course or no car to race");
    EXPECT_FALSE(noted.shown()) << "a noted reason waits under the selection page";
    // False keeps the page hidden, yet the noted text still becomes the failure's reason.
    noted.fail_as_noted(false);
    EXPECT_EQ(noted.reason(), "This disc has no course or no car to race");
    EXPECT_FALSE(noted.shown()) << "an own launch keeps its selection page";
}

TEST(FailurePage, NotingAReasonLeavesThePageAsItWasAndANewStartClearsIt) {
    FailurePage page;
    page.fail("No disc loaded", true);
    // The later note replaces the text of a page already up without taking it down.
    page.note("Online race: no seat");
    EXPECT_TRUE(page.shown());
    EXPECT_EQ(page.reason(), "Online race: no seat");
    page.clear();
    EXPECT_EQ(page.reason(), "");
}

}  // namespace
}  // namespace trov::race_screen
