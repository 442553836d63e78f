/*
 * Tests the frame around the settings pages: row and tab focus, button and key handling, the
 * question box, the layout, the screen factory and the folder window. Most tests make a
 * SettingsScreen whose tabs all hold the same small test page, feed it one press at a time and
 * read the selection back from its tools. The screen gets one update before a test sees it, so
 * rows and selection already exist. The folder tests need no screen and work on FolderPick
 * directly.
 */
#include <gmock/gmock.h>

#include <SDL3/SDL_events.h>

#include "app/ui/ui.h"
#include "core/process/environment.h"
#include "input/input_manager.h"
#include "screens/settings/pages/make_settings_screen.h"
#include "screens/settings/settings_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/support/menu_presses.h"

namespace trov::test {
namespace {

using settings::Page;
using settings::Row;
using settings::SettingsScreen;
using settings::Tools;

/// A page whose rows the test chooses.
class TestPage final : public Page {
public:
    explicit TestPage(std::function<void(Tools&)> rows, int focus = -1)
        : rows_(std::move(rows)), focus_(focus) {}
    void build(App&, Tools& tools) override {
        if (rows_) {
            rows_(tools);
        }
    }
    // The row the page wants focused, or -1 by default for no wish of its own.
    int focus_row() const override { return focus_; }

private:
    std::function<void(Tools&)> rows_;
    int focus_;
};

// Gives indexes 0 to 4: heading, First, info, Second, Third. The tests below rely on them, with 1,
// 3 and 4 as the rows that can be selected.
void three_rows(Tools& tools) {
    tools.rows.heading("Heading");
    tools.rows.toggle("First", "", false, [](bool) {});
    tools.rows.info("Info", "x");
    tools.rows.toggle("Second", "", false, [](bool) {});
    tools.rows.toggle("Third", "", false, [](bool) {});
}

class SettingsFrame : public AppTest {
protected:
    void SetUp() override { start(); }

    std::unique_ptr<SettingsScreen> screen(int tab = 0, int focus = 0,
                                           std::function<void(Tools&)> rows = three_rows,
                                           int focus_row = -1) {
        SettingsScreen::Pages pages;
        for (std::unique_ptr<Page>& page : pages) {
            page = std::make_unique<TestPage>(rows, focus_row);
        }
        auto made = std::make_unique<SettingsScreen>(std::move(pages), tab, false, focus);
        // Builds the page and settles the first selection; without it the tests would read an
        // empty row list.
        made->update(*app, 0);
        return made;
    }

    void press(SettingsScreen& screen, PadButton button) {
        app->menu_input = test::pressing(pad_bit(button));
        screen.update(*app, 0);
        // Cleared so that a later plain update does not see the same press again.
        app->menu_input = {};
    }

    void key(SettingsScreen& screen, SDL_Keycode code, SDL_Keymod mod = 0) {
        SDL_Event event{};
        event.type = SDL_EVENT_KEY_DOWN;
        event.key.key = code;
        event.key.mod = mod;
        // Keys go in as events, with no update after them, so a test that reads the tab right away
        // sees what the event alone did.
        screen.on_event(*app, event);
    }
};

TEST_F(SettingsFrame, UpFromTheFirstRowFocusesTheTabsAndDownComesBackToIt) {
    auto settings = screen();
    EXPECT_EQ(settings->tools().rows.selected, 1);
    press(*settings, PadButton::Down);
    EXPECT_EQ(settings->tools().rows.selected, 3);  // the info row is passed over
    press(*settings, PadButton::Up);
    press(*settings, PadButton::Up);
    EXPECT_TRUE(settings->tab_focus());
    // The list is back at its top, which keeps the heading above the first row in view.
    EXPECT_EQ(settings->tools().rows.scroll, 0);
    press(*settings, PadButton::Right);
    EXPECT_EQ(settings->tab(), 1);
    press(*settings, PadButton::Down);
    EXPECT_FALSE(settings->tab_focus());
    EXPECT_EQ(settings->tools().rows.selected, 1);
    press(*settings, PadButton::Down);
    press(*settings, PadButton::Down);
    press(*settings, PadButton::Down);  // past the last row: nothing
    EXPECT_EQ(settings->tools().rows.selected, 4);
}

TEST_F(SettingsFrame, TabsWrapBothWaysByKeyAndByShoulderButton) {
    // Tab 7 is the last one, so a single step forward already has to wrap to 0.
    auto settings = screen(7);
    key(*settings, SDLK_TAB);
    EXPECT_EQ(settings->tab(), 0);
    key(*settings, SDLK_TAB, SDL_KMOD_LSHIFT);
    EXPECT_EQ(settings->tab(), 7);
    press(*settings, PadButton::R1);
    EXPECT_EQ(settings->tab(), 0);
    press(*settings, PadButton::L1);
    press(*settings, PadButton::L1);
    EXPECT_EQ(settings->tab(), 6);
}

TEST_F(SettingsFrame, APageWithoutSelectableRowsKeepsNothingSelected) {
    auto settings = screen(0, 0, [](Tools& tools) {
        tools.rows.info("Only", "info");
        tools.rows.heading("And a heading");
    });
    EXPECT_EQ(settings->tools().rows.selected, -1);
    press(*settings, PadButton::Cross);
    press(*settings, PadButton::Down);
    EXPECT_EQ(settings->tools().rows.selected, -1);
}

TEST_F(SettingsFrame, TheExpertFocusLandsOnceAndThenLeavesThePlayersChoice) {
    // The screen is asked for focus 1 while the page names row 4, and row 4 is where the selection
    // lands.
    auto settings = screen(0, 1, three_rows, 4);
    EXPECT_EQ(settings->tools().rows.selected, 4);
    press(*settings, PadButton::Up);
    EXPECT_EQ(settings->tools().rows.selected, 3);
    // A plain update with no press: if the page's wish were applied on each update, the selection
    // would jump from 3 back to 4.
    settings->update(*app, 0);
    EXPECT_EQ(settings->tools().rows.selected, 3);
}

TEST_F(SettingsFrame, SquareRemovesAGoneDiscWhileCrossStillDoesNothingOnIt) {
    int removed = 0;
    int opened = 0;
    // The row is changed through the reference that action() returns. The callbacks hold
    // references to the two counters, which are declared before the screen and so outlive it.
    auto settings = screen(7, 0, [&](Tools& tools) {
        Row& row = tools.rows.action("gone.iso", "", "Missing", [&opened] { ++opened; });
        row.enabled = false;
        row.on_secondary = [&removed] { ++removed; };
    });
    // Selected by hand, so the test does not depend on whether the frame would pick a greyed row
    // itself.
    settings->tools().rows.selected = 0;
    press(*settings, PadButton::Cross);
    press(*settings, PadButton::Square);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(removed, 1);
}

TEST_F(SettingsFrame, CircleClosesTheQuestionWithoutItsActionWhicheverButtonIsLit) {
    auto settings = screen();
    int ran = 0;
    settings->tools().question.confirm("Sure?", "Yes", [&ran] { ++ran; });
    // Moves the light from Cancel to Yes, so Circle is tried while the action's own button is lit.
    // Of the three questions, just the last, with Right and then Cross, may run the action, which
    // leaves the counter at 1.
    press(*settings, PadButton::Right);
    press(*settings, PadButton::Circle);
    EXPECT_FALSE(settings->tools().question.is_open());
    settings->tools().question.confirm("Sure?", "Yes", [&ran] { ++ran; });
    press(*settings, PadButton::Cross);  // Cancel is lit at first
    settings->tools().question.confirm("Sure?", "Yes", [&ran] { ++ran; });
    press(*settings, PadButton::Right);
    press(*settings, PadButton::Cross);
    EXPECT_EQ(ran, 1);
}

TEST_F(SettingsFrame, ANarrowCanvasShortensTheRumbleTabAndADrawingStillFitsIt) {
    Ui& ui = *app->ui;
    ui.safe = {0, 0, 640, 360};
    EXPECT_FALSE(settings::Layout::compute(ui, "< Back").short_tabs);
    // The same back label at 460 units instead of 640 is what switches to the short tab names.
    ui.safe = {0, 0, 460, 360};
    const settings::Layout narrow = settings::Layout::compute(ui, "< Back");
    EXPECT_TRUE(narrow.short_tabs);
    EXPECT_EQ(settings::tab_label(5, narrow.short_tabs), "Rumble");
    EXPECT_LE(narrow.tabs[7].right(), 460);
    auto settings = screen(5);
    // Nothing is compared here; the drawing just has to finish on the narrow canvas.
    settings->render(*app, ui);
}

TEST_F(SettingsFrame, TheFactoryClampsItsTabAndTheEnvironmentOverridesIt) {
    const auto tab_of = [](const std::unique_ptr<Screen>& made) {
        // The cast is to a reference, so a factory that returned another kind of screen would
        // throw rather than give a null.
        return dynamic_cast<const SettingsScreen&>(*made).tab();
    };
    EXPECT_EQ(tab_of(make_settings_screen(9, false, 0)), 7);
    EXPECT_EQ(tab_of(make_settings_screen(-3, false, 0)), 0);
    set_env("TROV_SETTINGS_TAB", "5");
    EXPECT_EQ(tab_of(make_settings_screen(1, false, 0)), 5);
    // The environment belongs to the whole process, so a variable left set would choose the tab in
    // later tests too.
    unset_env("TROV_SETTINGS_TAB");
}

TEST_F(SettingsFrame, AFolderAnswerThatNoWindowOfOursAskedForChangesNothing) {
    settings::Notice notice;
    const platform::FolderPick chosen{platform::FolderPick::Status::chosen, "/tmp/elsewhere/"};
    // opened() is not called on this one, so the answer, although it holds a chosen folder, must
    // be dropped.
    settings::FolderPick stale;
    EXPECT_FALSE(stale.answer(*app, notice, chosen));
    EXPECT_FALSE(app->folders.music_folder_chosen());

    settings::FolderPick saves;
    // The flag marks the window as one for saves. It comes back in the answer as for_saves, and
    // the music folder stays as it was.
    saves.opened(*app, true);
    const std::optional<settings::FolderAnswer> taken = saves.answer(*app, notice, chosen);
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken->for_saves);
    EXPECT_FALSE(app->folders.music_folder_chosen());
    // Taking the answer also ends the background reading of the controllers that an open window
    // turns on.
    EXPECT_FALSE(app->input->devices.reads_background());
}

TEST_F(SettingsFrame, ClosingWithAFolderWindowOpenLetsGoOfTheControllers) {
    {
        // The inner scope destroys the pick with no answer given, so its destructor has to switch
        // background reading off.
        settings::FolderPick open;
        open.opened(*app, false);
        EXPECT_TRUE(app->input->devices.reads_background());
    }
    EXPECT_FALSE(app->input->devices.reads_background());
}

}  // namespace
}  // namespace trov::test
