/*
 * Plays the hub with pad presses and scripted pointer input, and judges it by the screen that
 * opens or by whether the App is quitting. The constructor fills the registry before start()
 * builds the hub. Without a disc the same start leads to the setup screen instead. The selection
 * outlives an opened screen, so the steps within a test build on one another.
 */
#include <gmock/gmock.h>

#include "app/updates/updates.h"
#include "tests/app/app_fixture.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::ElementsAre;
using enum PadButton;

/// Ten screens and the hub's own three entries, in three columns.
class Hub : public AppTest {
protected:
    Hub() {
        for (const char* id : {"0", "1", "2", "3", "4", "5", "6", "7", "8"}) {
            register_probe(id);
        }
        register_probe("settings", true, false);
        register_probe("tool", false);
    }

    /// Opens the selected entry, closes it again and returns its name.
    std::string opened_after(std::initializer_list<PadButton> moves) {
        for (const PadButton move : moves) {
            press(move);
        }
        press(Cross);
        const std::string name = stack().back();
        // pop() is only queued, so a frame has to run before the hub is on top again and can take
        // the next press.
        app->pop();
        frame();
        return name;
    }
};

TEST_F(Hub, WrapsWithinAColumnAndRoundTheWholeList) {
    start({sample_disc_path()});
    // The rows read 0 1 2, 3 4 5, 6 7 8, then settings and two of the hub's own entries, then the
    // third alone. From 0, Right and Up wrap from 1 to the foot of the middle column. Right and
    // Down then wrap to 2 in the last column. Three times Left passes 1 and 0 and goes round to
    // the very last entry, and Up from there is settings.
    EXPECT_EQ(opened_after({Right, Up}), "settings@7");
    EXPECT_EQ(opened_after({Right, Down}), "2");
    EXPECT_EQ(opened_after({Left, Left, Left, Up}), "settings");
}

TEST_F(Hub, LeavingTheProgramAsksFirst) {
    start({sample_disc_path()});
    press(Triangle);
    EXPECT_FALSE(app->quitting()) << "Back asks";
    press(Cross);
    // This press only answers the question with Cancel. The next one reaches the hub again and
    // opens the selected entry, 0.
    EXPECT_FALSE(app->quitting()) << "the question opens on Cancel";
    EXPECT_THAT(stack(), ElementsAre("own"));
    press(Cross);
    EXPECT_EQ(stack().back(), "0") << "the question has gone";
    app->pop();
    frame();
    press(Triangle);
    press(Triangle);
    EXPECT_FALSE(app->quitting()) << "Back on the question stays";
    press(Triangle);
    press(Right);
    press(Cross);
    EXPECT_TRUE(app->quitting());
}

TEST_F(Hub, TheSetupScreenAsksBeforeItQuitsToo) {
    start({});
    press(Triangle);
    press(Cross);
    EXPECT_FALSE(app->quitting());
    press(Triangle);
    press(Right);
    press(Cross);
    EXPECT_TRUE(app->quitting());
}

TEST_F(Hub, OpensWhatIsClickedButNotWhatIsDragged) {
    start({sample_disc_path(), "--env",
           "TROV_POINTER_SCRIPT=wait:1; drag:20 55 60 55; wait:1; click:250 75"});
    // The drag has run by now and must open nothing; the click comes a frame later and lands on 4,
    // the middle of the second row.
    frame();
    EXPECT_THAT(stack(), ElementsAre("own"));
    frame();
    EXPECT_THAT(stack(), ElementsAre("own", "4"));
}

TEST_F(Hub, ListsDeveloperScreensApart) {
    start({sample_disc_path(), "--hub"});
    EXPECT_EQ(opened_after({}), "tool");
    // Back leaves the developer list for the hub below it, so no question is asked.
    press(Triangle);
    EXPECT_THAT(stack(), ElementsAre("own"));
    EXPECT_FALSE(app->quitting());
}

TEST_F(Hub, LeadsUpToAnUpdateNotice) {
    start({sample_disc_path()});
    Updates& notice = updates();
    // Any release newer than the running one brings up the notice, which Up reaches from the top
    // row and Down leaves for 0 again. The value is cleared at the end so that it does not stay
    // behind in the shared object.
    notice.latest = {9, 0, 0, {}};
    press(Up);
    press(Cross);
    EXPECT_TRUE(notice.dialog_open);
    notice.close_dialog(*app, false);
    frame();
    EXPECT_TRUE(app->top_screen()->clickable(560, 10));
    EXPECT_EQ(opened_after({Down}), "0");
    notice.latest = {};
}

TEST_F(Hub, TheSetupScreenOffersRecentDiscsThatStillExist) {
    const std::string broken = data.write("broken.iso", "no disc");
    data.write("config.ini", "[game]\nrecent1 = /gone.iso\nrecent2 = " + broken +
                                 "\nrecent3 = " + sample_disc_path());
    start();
    // /gone.iso is not offered, so the first entry is the broken disc. After it fails, the same
    // button without a move opens the sample disc.
    press(Cross);
    EXPECT_EQ(app->disc_error_path, broken);
    press(Cross);
    EXPECT_TRUE(app->disc);
}

}  // namespace
}  // namespace trov::test
