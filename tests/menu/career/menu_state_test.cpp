/*
 * Exercises the state that the career pages share through menu_state(): closing a career,
 * autosaving, reloading the data, the working copy of a car, and the lookups of cars, wheels and
 * garage rows. Most tests call start(), which returns the running session by reference, then write
 * to its fields directly and check what the free functions read back. The garage rows also need a
 * menu that has been opened and settled on its page.
 */
#include <gmock/gmock.h>

#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "disc/vfs.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/menu_lifecycle.h"
#include "menu/career/pages/list_geometry.h"
#include "menu/career/races/arcade_cars.h"
#include "menu/career/session_cars.h"
#include "menu/career/session_start.h"
#include "menu/career/zv_mode_session.h"
#include "tests/menu/career/sample_career.h"
#include "tests/menu/played_menu.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/log_capture.h"
#include "tests/support/write_fault.h"

namespace trov::game::zv_menu {
namespace {

using testing::HasSubstr;

ReadFn disc() {
    // The sample disc is looked up at each read, so the reader itself holds nothing and can be
    // copied freely.
    return [](const std::string& path) { return test::sample_vfs().read(path); };
}

class MenuStateTest : public testing::Test {
protected:
    ZvModeSession& start() { return career.start(disc()); }

    static GarageCar car(std::string code) {
        GarageCar car;
        car.code = std::move(code);
        return car;
    }

    test::SampleCareer career;
};

TEST_F(MenuStateTest, ClosingTheCareerStartsAfreshAndLeavesTheSaveAsItWas) {
    ZvModeSession& session = start();
    session.mode.state.credits = 4321;
    ASSERT_TRUE(session.autosave());
    // Changed after the save, so a close that saved again would put 1234 in the file instead of
    // the expected 4321.
    session.mode.state.credits = 1234;
    // Copied because close_zv_mode() drops the session, after which the reference must not be
    // used.
    const std::string path = session.save_path;
    menu_state().cursor_x = 10;
    menu_state().language = "JP";
    close_zv_mode();
    EXPECT_FALSE(menu_state().session);
    EXPECT_FALSE(menu_state().data);
    // Closing restores the defaults, so the language and cursor position set above are gone too.
    EXPECT_EQ(menu_state().language, "US");
    EXPECT_EQ(menu_state().cursor_x, 320);
    EXPECT_EQ(menu_state().cursor_y, 224);
    const std::optional<std::string> saved = read_host_text(path);
    ASSERT_TRUE(saved);
    EXPECT_THAT(*saved, HasSubstr("credits 4321"));
}

TEST_F(MenuStateTest, AutosaveObeysTheSwitchAndReportsFailures) {
    ZvModeSession& session = start();
    // With the switch on, autosave() skips the write but still reports success, so callers don't
    // show a failure.
    set_env("TROV_ZVMODE_NOSAVE", "1");
    std::vector<std::string> messages;
    EXPECT_TRUE(session.autosave(&messages));
    EXPECT_FALSE(host_path_exists(session.save_path));
    EXPECT_TRUE(messages.empty());

    // The value counts, not just the presence of the variable: "0" turns saving on again.
    set_env("TROV_ZVMODE_NOSAVE", "0");
    // The fault makes the write fail while it is in scope. The failure must show up in three
    // places: the return value, the log and the caller's messages.
    const test::WriteFault fault(WriteStep::write);
    const test::LogCapture log;
    EXPECT_FALSE(session.autosave(&messages));
    EXPECT_THAT(log.warnings(), HasSubstr("vi vedu: save failed: "));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], testing::StartsWith("save failed: "));
}

TEST_F(MenuStateTest, ReloadingTheDataKeepsTheRunningSession) {
    ZvModeSession& session = start();
    // Kept to compare by identity: the reload empties the menu's own data, but the session must go
    // on with the very same object.
    const auto held = session.mode.data;
    reload_zv_mode_data();
    EXPECT_FALSE(menu_state().data);
    EXPECT_EQ(menu_state().session->mode.data, held);
}

TEST_F(MenuStateTest, TheSettingCopyIsMadeOnceAndNamesNeedAShow) {
    EXPECT_EQ(setting_work(), nullptr);
    ZvModeSession& session = start();
    // A session alone is not enough; with an empty garage there is no ridden car to return.
    EXPECT_EQ(setting_real(), nullptr);
    session.mode.state.garage = {car("a"), car("b")};
    session.mode.state.ride = 1;
    // The first call copies the ridden car, here index 1. Later calls return that same copy, so
    // edits pile up in it while the garage car stays "b".
    GarageCar* work = setting_work();
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(work->code, "b");
    work->code = "changed";
    EXPECT_EQ(setting_work(), work);
    EXPECT_EQ(setting_work()->code, "changed");
    EXPECT_EQ(setting_real()->code, "b");

    session.mode.state.rankings["at:x"] = {RankEntry{.time = 1.0}};
    EXPECT_EQ(named_entry(), nullptr);
    menu_state().show = Show{.entry_key = "at:x", .entry_row = 0};
    // The address is compared because the result must be the entry inside the rankings, not a
    // copy; a change made through it then lands in the ranking.
    EXPECT_EQ(named_entry(), &session.mode.state.rankings["at:x"][0]);
    // The list holds one entry, so row 1 is past its end and gives null.
    menu_state().show->entry_row = 1;
    EXPECT_EQ(named_entry(), nullptr);
}

TEST_F(MenuStateTest, ArcadeGarageEntries) {
    ZvModeSession& session = start();
    session.mode.state.garage = {car("a"), car("b")};
    struct Case {
        const char* entry;
        const char* code;  ///< empty for no car
    };
    // The number after "hg" is an index into the garage. An empty, negative or too large one finds
    // no car, "hgx" resolves to the first car, and "gg0" finds nothing until there is a guest.
    const Case kCases[] = {
        {"hg0", "a"}, {"hg1", "b"}, {"hg", ""},  {"hg2", ""},
        {"hg-1", ""}, {"hgx", "a"}, {"gg0", ""}, {"xx0", ""},
    };
    for (const Case& c : kCases) {
        const GarageCar* found = arcade_garage_car(c.entry);
        EXPECT_EQ(found ? found->code : "", c.code) << c.entry;
    }
    // The guest shares the session's data but has its own garage, which the "gg" entries read;
    // "hg1" below still reads the player's.
    session.guest = std::make_unique<ZvMode>(session.mode.data);
    session.guest->state.garage = {car("g")};
    ASSERT_NE(arcade_garage_car("gg0"), nullptr);
    EXPECT_EQ(arcade_garage_car("gg0")->code, "g");
    EXPECT_EQ(arcade_entry_car("hg1"), "b");
    EXPECT_EQ(arcade_entry_car("no such car"), "");
}

TEST_F(MenuStateTest, WheelColumns) {
    GameState state;
    state.wheels = {"w1", "w2"};
    // Entry 0 stands for no chosen wheel, so owned wheels start at 1: entry 2 is "w2" and entry 3
    // is past the end.
    EXPECT_EQ(wheel_list_entry(state, 0), "");
    EXPECT_EQ(wheel_list_entry(state, 2), "w2");
    EXPECT_EQ(wheel_list_entry(state, 3), "");
    GarageCar worn = car("a");
    // The reverse lookup: an empty wheel gives 0, an owned one its entry, and a wheel missing from
    // the list gives -1.
    EXPECT_EQ(worn_wheel_entry(state, worn), 0);
    worn.wheel = "w2";
    EXPECT_EQ(worn_wheel_entry(state, worn), 2);
    worn.wheel = "elsewhere";
    EXPECT_EQ(worn_wheel_entry(state, worn), -1);
}

/// A garage page with a list widget 100 units high, and a popup.
sample::MenuSetWriter garage_menu() {
    sample::MenuSetWriter set("test");
    menu::flow::list_page(set, 1);
    sample::PageWriter garage = set.bare_page("hm/hm_gr", {100, 300, 300, 100});
    garage.finish("row", "", "go");
    sample::layer_of(garage.page)
        .widgets.push_back(sample::blank("menu_garage", {100, 200, 300, 100}));
    set.dialog("popup", "Sure?", 1).back("no", "No");
    return set;
}

TEST_F(MenuStateTest, GarageRowsFollowTheSelection) {
    ZvModeSession& session = start();
    menu::flow::PlayedMenu menu(garage_menu());
    menu.controller.open("hm/hm_gr");
    menu.settle();
    ListRows rows;
    ASSERT_TRUE(garage_rows(menu.controller, session, rows));
    // An empty garage still succeeds, with everything at zero, so callers need no special case for
    // it.
    EXPECT_EQ(rows.count, 0);
    EXPECT_EQ(rows.selected, 0);
    EXPECT_EQ(rows.total, 0);

    session.mode.state.garage.assign(8, car("a"));
    session.garage_row = 0;
    ASSERT_TRUE(garage_rows(menu.controller, session, rows));
    const float row = rows.row->h;
    ASSERT_GT(row, 0);
    // Eight rows have seven gaps of 4 between them, so the second row starts at one row height
    // plus 4.
    EXPECT_EQ(rows.total, 8 * row + 7 * 4);
    EXPECT_EQ(rows.tops[1], row + 4);
    EXPECT_EQ(rows.target, 0);
    // A row past the end is taken as the last one, 7. The target is then the widget height less
    // the total, a negative offset that puts the end of the list at the bottom of the widget.
    session.garage_row = 99;
    ASSERT_TRUE(garage_rows(menu.controller, session, rows));
    EXPECT_EQ(rows.selected, 7);
    EXPECT_FLOAT_EQ(rows.target, rows.widget->h - rows.total);
    EXPECT_EQ(rows.scroll, rows.target);

    // A dragged scroll position holds only while both its page and its row match what is shown.
    // Row 7 matches the selection here, so -5 wins over the target.
    menu_state().list_drag_page = "hm/hm_gr";
    menu_state().list_drag_row = 7;
    menu_state().list_drag_scroll = -5;
    ASSERT_TRUE(garage_rows(menu.controller, session, rows));
    EXPECT_EQ(rows.scroll, -5);
    // Moving the selection ends the drag: the scroll follows the target again and the stored row
    // goes back to -1.
    session.garage_row = 3;
    ASSERT_TRUE(garage_rows(menu.controller, session, rows));
    EXPECT_NE(rows.scroll, -5);
    EXPECT_EQ(menu_state().list_drag_row, -1);

    // With a popup on top the garage rows are not available, even though their page is still open
    // below.
    menu.controller.popup("popup");
    menu.settle();
    EXPECT_FALSE(garage_rows(menu.controller, session, rows));
}

}  // namespace
}  // namespace trov::game::zv_menu
