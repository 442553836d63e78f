// The race screen's quick menus on the sample disc's pages: what opens, and what the choices ask.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/ui/input/menu_input.h"
#include "game/results/menu_time.h"
#include "menu/flow/pad_bits.h"
#include "race/screen/menus/quick_menus.h"
#include "tests/race/pictures/canvas.h"
#include "tests/support/log_capture.h"
#include "text/game_fonts.h"

namespace trov::race_screen {
namespace {

using Kind = QuickCommand::Kind;

// Each test builds its own QuickMenus, while the canvas and the fonts loaded from the sample disc
// are shared through the fixture. The helpers drive a menu by calling update() frame by frame at
// 60 Hz.
class QuickMenusTest : public testing::Test {
protected:
    void SetUp() override { fonts_.load(race::test::sample_vfs(), canvas_.renderer()); }

    // A baseline request that tests adjust before opening. It holds pointers to the fixture's
    // fonts and the canvas's renderer, so it must not outlive the fixture. The kind set here is
    // free_run, so a test about another kind of run has to override it.
    QuickMenuOpen time_trial() {
        QuickMenuOpen open;
        open.vfs = &race::test::sample_vfs();
        open.renderer = canvas_.renderer();
        open.fonts = &fonts_;
        open.kind = race::RunKind::free_run;
        open.rows = {{"Me", "1'02.000", true, 0, {}}};
        return open;
    }

    /// Runs the menu for a second of frames, giving the first command.
    QuickCommand run(QuickMenus& menus) {
        // Stops early for a panel as well as for a command, so a result of Kind::none means either
        // that a panel opened or that 60 frames passed quietly. Tests that care which it was also
        // check quick_menu_state().
        for (int frame = 0; frame < 60; ++frame) {
            if (const QuickCommand command = menus.update(0, 1.0 / 60);
                command.kind != Kind::none || menus.quick_menu_state() != QuickPanel::none) {
                return command;
            }
        }
        return {};
    }

    /// Keys for one frame, then a second of none; the first command.
    QuickCommand press(QuickMenus& menus, std::uint16_t keys) {
        // The frames after the press run even when the press itself gave a command. They release
        // the key, so the next call is a new press, and they give the page time to act or settle.
        // If both parts give a command, the first one wins.
        const QuickCommand first = menus.update(keys, 1.0 / 60);
        const QuickCommand after = run(menus);
        return first.kind != Kind::none ? first : after;
    }

    /// Steps the focus down the page to `item`, as a player does; false when it never gets there.
    bool focus_by_keys(QuickMenus& menus, const std::string& item) {
        // Bounded at 12 presses so that an item the focus cannot reach fails the test instead of
        // hanging it. The comparison after the loop is needed because the twelfth press may be the
        // one that lands.
        for (int step = 0; step < 12 && menus.quick_menu().focused() != item; ++step) {
            press(menus, menu::flow::pad::kDown);
        }
        return menus.quick_menu().focused() == item;
    }

    // Declared before the fonts, so it is destroyed after them: they are loaded with this canvas's
    // renderer.
    race::test::Canvas canvas_;
    text::GameFonts fonts_;
};

// The licence test's card names the best medal of the tries so far with its time, and nothing
// before the first medal.
TEST_F(QuickMenusTest, TheLicenceCardShowsTheBestMedalWonAndItsTime) {
    // Medals count downwards, 0 for gold and 1 for silver, and -1 means none yet. The expected
    // text takes its time from menu_time_text(), so this test fixes how medal and time are joined,
    // not how a time is written.
    struct Case {
        std::int32_t medal;
        double time;
        std::string shown;
    };
    const Case cases[] = {
        {-1, -1, ""},
        {1, 75.378, "Silver " + race::menu_time_text(75.378)},
        {0, 68.097, "Gold " + race::menu_time_text(68.097)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        QuickMenus menus;
        QuickMenuOpen open = time_trial();
        open.kind = race::RunKind::licence;
        open.run = {.licence = true, .from_menu = true, .mode = "go_license"};
        open.licence_code = "L0B0002";
        open.licence_title = "B-2";
        open.licence_best_medal = c.medal;
        open.licence_best_time = c.time;
        menus.after_run(open.kind, true, false, false);
        ASSERT_TRUE(menus.open_quick(open));
        // Read with at(), so the case without a medal expects an entry that is present and empty,
        // not a missing one.
        EXPECT_EQ(menus.quick_menu().texts.at("qm_license_best"), c.shown);
    }
}

TEST_F(QuickMenusTest, AfterARunTheScriptedChoicesComeOneByOne) {
    QuickMenus menus;
    menus.after_run(race::RunKind::free_run, true, false, false);
    ASSERT_TRUE(menus.open_quick(time_trial()));
    EXPECT_TRUE(menus.is_open());
    EXPECT_EQ(menus.quick_menu().rows.size(), 1u);

    // The plus sign joins two choices. run() returns at the first command, so replay comes from
    // this run and start stays pending for a later one.
    menus.follow_script("replay+start");
    QuickCommand command = run(menus);
    EXPECT_EQ(command.kind, Kind::replay);
    EXPECT_TRUE(command.scripted);
    EXPECT_TRUE(command.stop_behind);
    EXPECT_TRUE(command.restore);
    EXPECT_FALSE(menus.is_open());

    // The replay choice closed the menu. Reporting the refusal lets the script go on, and its
    // remaining choice, start, comes out of the next run, this time without restore.
    menus.replay_refused();
    command = run(menus);
    EXPECT_EQ(command.kind, Kind::start);
    EXPECT_FALSE(command.restore);
}

TEST_F(QuickMenusTest, PanelsAndDisabledItems) {
    QuickMenus menus;
    // Opened without after_run(), so there is no finished run behind the page and save_replay is
    // withheld.
    ASSERT_TRUE(menus.open_quick(time_trial()));
    // Must exist before the script runs, since it has to hear the message that the refused choice
    // logs.
    const test::LogCapture log;
    menus.follow_script("save_replay");  // withheld without a replay
    EXPECT_EQ(run(menus).kind, Kind::none);
    EXPECT_NE(log.text().find("Quick menu: save_replay is disabled"), std::string::npos);
    const std::vector<std::string> sounds = menus.take_sounds();
    // Searched rather than compared whole, because the second of frames may have queued other
    // sounds too.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "disable"), sounds.end());

    // The refused choice left the menu open, so the same menu can take another script. Unlike
    // replay, records does not ask for what is behind the menu to stop.
    menus.follow_script("records");
    const QuickCommand records = run(menus);
    EXPECT_EQ(records.kind, Kind::records);
    EXPECT_FALSE(records.stop_behind);

    OptionState options;
    const std::vector<CameraChoice> cameras = camera_choices({});
    menus.open_panel(QuickPanel::settings);
    MenuInput right;
    right.pressed = pad_bit(PadButton::Right);
    // The panel works on the OptionState it is handed, so the effect of Right is read from options
    // and not from a returned command.
    menus.update_panel(right, options, cameras, false);
    EXPECT_FALSE(options.automatic_gearbox);
    // A fresh input, so that Circle arrives alone and Right is not applied a second time.
    MenuInput back;
    back.pressed = pad_bit(PadButton::Circle);
    menus.update_panel(back, options, cameras, false);
    EXPECT_EQ(menus.quick_menu_state(), QuickPanel::none);
}

/// The key that closed a panel is still held when the disc page takes the keys back: it does not
/// also leave the page, which it does once pressed again.
TEST_F(QuickMenusTest, TheKeyThatClosesAPanelDoesNotActOnThePage) {
    QuickMenus menus;
    ASSERT_TRUE(menus.open_quick(time_trial()));
    int frame = 0;
    // The counter lives outside the lambda and keeps rising across calls. A jump in the numbers
    // given to take_keys_at() is how the menu learns that something else had the keys in between.
    const auto page_frames = [&](std::uint16_t keys, int count) {
        for (int i = 0; i < count; ++i) {
            menus.take_keys_at(++frame);
            menus.update(keys, 1.0 / 60);
        }
    };
    // Lets the page settle first, so that a key ignored later is ignored because of the panel and
    // not because the page has just opened.
    page_frames(0, 30);
    ASSERT_EQ(menus.quick_menu().page(), "root");
    // The OPTIONS panel takes a few frames, and Back closes it.
    frame += 20;
    // The page last ran at frame 30 and now resumes at 51 with the key already down. Holding it
    // for 10 frames must not count as a press.
    page_frames(menu::flow::pad::kCancel, 10);
    // Releases the key and leaves time for a late reaction to show, so still being on the root
    // proves that the held key was dropped.
    page_frames(0, 30);
    EXPECT_EQ(menus.quick_menu().page(), "root");
    // This is frame 91, straight after frame 90, so there is no gap and the same key counts as a
    // new press.
    page_frames(menu::flow::pad::kCancel, 1);
    page_frames(0, 30);
    EXPECT_EQ(menus.quick_menu().page(), "exit_sure");
}

TEST_F(QuickMenusTest, APreRaceListHasBlankTimesAndLaps) {
    QuickMenus menus;
    QuickMenuOpen open = time_trial();
    open.run = {.from_menu = true, .has_field = true, .mode = "go_race"};
    open.kind = race::RunKind::career_race;
    open.laps = 3;
    open.rows.push_back({"Rival", "1'01.000", false, 0, {}});
    ASSERT_TRUE(menus.open_prerace(open));
    EXPECT_TRUE(menus.prerace_mode());
    ASSERT_EQ(menus.quick_menu().rows.size(), 2u);
    // The rival's row was passed in with a time of 1'01.000, so a blank here shows that the
    // pre-race list drops the times it is given.
    EXPECT_EQ(menus.quick_menu().rows[1].time, race::kBlankMenuTime);
    EXPECT_EQ(menus.quick_menu().marker_texts.at("qm_laps"), "3 Laps");
    EXPECT_TRUE(menus.kept_rows());
}

TEST_F(QuickMenusTest, WithoutAPageTheMenuIsNotShown) {
    QuickMenus menus;
    QuickMenuOpen open = time_trial();
    open.vfs = nullptr;
    const test::LogCapture log;
    EXPECT_FALSE(menus.open_quick(open));
    EXPECT_FALSE(menus.is_open());
    EXPECT_NE(log.warnings().find("Quick menu: no page"), std::string::npos);
    // A failed pre-race opening must leave the mode unset as well, or the screen would act as if a
    // list were showing.
    EXPECT_FALSE(menus.open_prerace(open));
    EXPECT_FALSE(menus.prerace_mode());
}

TEST_F(QuickMenusTest, ExitAsksFirstAndLeavesOnlyWhenConfirmed) {
    QuickMenus menus;
    ASSERT_TRUE(menus.open_quick(time_trial()));
    // Keys pressed while a page is still settling are dropped, so a quiet second comes before the
    // first one.
    run(menus);
    ASSERT_TRUE(focus_by_keys(menus, "exit"));
    EXPECT_EQ(press(menus, menu::flow::pad::kConfirm).kind, Kind::none);
    EXPECT_TRUE(menus.is_open());
    EXPECT_EQ(menus.quick_menu().page(), "exit_sure");
    EXPECT_FALSE(menus.exit_confirmed());

    // No arrow is pressed in between, so this relies on the question opening with its confirming
    // answer in focus.
    const QuickCommand leave = press(menus, menu::flow::pad::kConfirm);
    EXPECT_EQ(leave.kind, Kind::leave);
    EXPECT_FALSE(menus.is_open());
    EXPECT_TRUE(menus.exit_confirmed());

    // A script asks the same way, and answers on the page that asks.
    QuickMenus scripted;
    ASSERT_TRUE(scripted.open_quick(time_trial()));
    scripted.follow_script("exit");
    // With only exit in the script, the question stays unanswered for the whole second. The yes
    // below is a separate script for that reason.
    EXPECT_EQ(run(scripted).kind, Kind::none);
    EXPECT_EQ(scripted.quick_menu().page(), "exit_sure");
    scripted.follow_script("yes");
    EXPECT_EQ(run(scripted).kind, Kind::leave);
    EXPECT_TRUE(scripted.exit_confirmed());
}

TEST_F(QuickMenusTest, BackOnTheRootAsksAsExitDoesAndTheQuestionHearsTheKeys) {
    QuickMenus menus;
    ASSERT_TRUE(menus.open_quick(time_trial()));
    run(menus);
    // An item other than exit, so that finding the focus here again after the question proves it
    // was kept.
    ASSERT_TRUE(focus_by_keys(menus, "replay"));
    EXPECT_EQ(press(menus, menu::flow::pad::kCancel).kind, Kind::none);
    EXPECT_EQ(menus.quick_menu().page(), "exit_sure");

    // Back in the question returns to the root, where the focus stayed.
    EXPECT_EQ(press(menus, menu::flow::pad::kCancel).kind, Kind::none);
    EXPECT_TRUE(menus.quick_menu().on_root());
    EXPECT_EQ(menus.quick_menu().focused(), "replay");

    // Backing out of the question once must not spoil it: asked again, it still accepts the
    // confirm.
    EXPECT_EQ(press(menus, menu::flow::pad::kCancel).kind, Kind::none);
    EXPECT_EQ(press(menus, menu::flow::pad::kConfirm).kind, Kind::leave);
    EXPECT_TRUE(menus.exit_confirmed());
}

TEST_F(QuickMenusTest, TheQuestionThatBackOpensHearsConfirmOnceItsOwnPageHasSettled) {
    // The question opens on the frame of the back key and, like any page, settles for 10 frames.
    struct Case {
        // Counted after the frame of the back key. With 9 quiet frames the confirm falls on the
        // tenth frame and is dropped; with 10 it falls on the eleventh and leaves.
        int quiet_frames;
        Kind answer;
    };
    for (const Case& c : {Case{9, Kind::none}, Case{10, Kind::leave}}) {
        QuickMenus menus;
        ASSERT_TRUE(menus.open_quick(time_trial()));
        run(menus);
        // Calls update() directly, because press() would add a second of frames and hide the exact
        // count.
        EXPECT_EQ(menus.update(menu::flow::pad::kCancel, 1.0 / 60).kind, Kind::none);
        EXPECT_EQ(menus.quick_menu().page(), "exit_sure");
        for (int frame = 0; frame < c.quiet_frames; ++frame) {
            EXPECT_EQ(menus.update(0, 1.0 / 60).kind, Kind::none);
        }
        EXPECT_EQ(menus.update(menu::flow::pad::kConfirm, 1.0 / 60).kind, c.answer)
            << "confirm after " << c.quiet_frames << " quiet frames";
    }
}

TEST_F(QuickMenusTest, SettingsOpenTheirPanelUnlessTheCareerOwnsTheCar) {
    struct Case {
        bool career_car;
        Kind kind;
        QuickPanel state;
    };
    // With the player's own car the choice opens the panel here and gives no command. With a
    // career car it becomes a command for the caller and no panel opens.
    for (const Case c : {Case{false, Kind::none, QuickPanel::settings},
                         Case{true, Kind::setting, QuickPanel::none}}) {
        QuickMenus menus;
        QuickMenuOpen open = time_trial();
        open.run = {.from_menu = true, .mode = "go_free_run"};
        open.kind = race::RunKind::machine_test;  // whose items keep the settings
        open.career_car = c.career_car;
        ASSERT_TRUE(menus.open_quick(open));
        // Moves the cursor off its first row so that a reset can be seen: opening the panel puts
        // it back to 0, while the career case leaves it at 3.
        menus.point_option(3);
        menus.follow_script("setting");
        EXPECT_EQ(run(menus).kind, c.kind);
        EXPECT_EQ(menus.quick_menu_state(), c.state);
        EXPECT_EQ(menus.option_cursor(), c.state == QuickPanel::settings ? 0 : 3);
    }
}

TEST_F(QuickMenusTest, TheDataLoggerLeavesTheMenuAsItIs) {
    QuickMenus menus;
    menus.after_run(race::RunKind::time_trial, true, true, false);  // a session record
    ASSERT_TRUE(menus.open_quick(time_trial()));
    menus.follow_script("data_logger");
    const QuickCommand logger = run(menus);
    EXPECT_EQ(logger.kind, Kind::logger);
    EXPECT_FALSE(logger.stop_behind);
    EXPECT_EQ(menus.quick_menu_state(), QuickPanel::none);
    EXPECT_TRUE(menus.is_open());
}

TEST_F(QuickMenusTest, TheResultListByTheRun) {
    const std::vector<race::ResultRow> rows = {{"Me", "1'02.000", true, -1, {}},
                                               {"Rival", "1'01.000", false, 0, {}}};
    // One request is changed step by step through the three parts below, so each part keeps what
    // the earlier ones set.
    QuickMenuOpen career = time_trial();
    career.run = {.from_menu = true, .has_field = true, .mode = "go_race"};
    career.kind = race::RunKind::career_race;
    career.rows = rows;
    {
        QuickMenus menus;
        ASSERT_TRUE(menus.open_quick(career));
        ASSERT_EQ(menus.quick_menu().rows.size(), 2u);
        // Until the run is finished the list has its full length but hides who is in it: name and
        // time are blanked, and the player's row is not marked either.
        EXPECT_EQ(menus.quick_menu().rows[1].name, "---");
        EXPECT_EQ(menus.quick_menu().rows[1].time, race::kBlankMenuTime);
        EXPECT_FALSE(menus.quick_menu().rows[0].player);
    }
    career.finished = true;
    {
        QuickMenus menus;
        ASSERT_TRUE(menus.open_quick(career));
        EXPECT_EQ(menus.quick_menu().rows[1].name, "Rival");
    }
    // Latched rows replace the request's own, even though both rows are still set and the run is
    // finished: one row is shown, not two.
    career.latched_rows = std::vector<race::ResultRow>{{"Kept", "0'59.000", false, 1, {}}};
    QuickMenus menus;
    ASSERT_TRUE(menus.open_quick(career));
    ASSERT_EQ(menus.quick_menu().rows.size(), 1u);
    EXPECT_EQ(menus.quick_menu().rows[0].name, "Kept");
}

TEST_F(QuickMenusTest, PracticeTimesFillThePreRaceListOutsideAChampionship) {
    QuickMenuOpen open = time_trial();
    open.run = {.from_menu = true, .has_field = true, .mode = "go_race"};
    open.kind = race::RunKind::career_race;
    open.rows = {{"Me", "", true, -1, {}}, {"Rival", "", false, 0, {}}};
    // Milliseconds, in the order of the rows: 83456 is 60000 + 23456, shown as 1'23.456. The
    // second value is shown as a blank time in either round.
    open.practice_times = {83456, 359999999};
    // Round 0 stands for a race outside a championship. In round 2 the same practice times are
    // withheld and both rows stay blank.
    for (const std::int32_t round : {0, 2}) {
        open.run.championship_round = round;
        QuickMenus menus;
        ASSERT_TRUE(menus.open_prerace(open));
        ASSERT_EQ(menus.quick_menu().rows.size(), 2u);
        EXPECT_EQ(menus.quick_menu().rows[0].time, round == 0 ? "1'23.456" : race::kBlankMenuTime);
        EXPECT_EQ(menus.quick_menu().rows[1].time, race::kBlankMenuTime);
    }
}

}  // namespace
}  // namespace trov::race_screen
