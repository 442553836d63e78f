/*
 * Runs the career's frame and input functions on a small menu built here and checks sounds,
 * cursors and focus. The fixture's frame passes the pad to the controller, then lets on_tick and
 * on_frame do the career's part and joins the sounds they return. The map, tap and typing tests
 * call their input functions directly, so there the test itself decides the order of input, frames
 * and controller ticks. The session and the cursors are shared state that outlasts a single call.
 */
#include <gmock/gmock.h>

#include "menu/career/actions/career_frames.h"
#include "menu/career/actions/career_input.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/pages/career_shows.h"
#include "menu/career/pages/list_geometry.h"
#include "menu/career/races/career_records.h"
#include "menu/career/zv_mode_session.h"
#include "tests/menu/career/sample_career.h"
#include "tests/menu/played_menu.h"

namespace trov::game::zv_menu {
namespace {

constexpr std::uint16_t kUp = 0x001;
constexpr std::uint16_t kDown = 0x002;
constexpr std::uint16_t kRight = 0x008;
constexpr std::uint16_t kConfirm = 0x010;
constexpr std::uint16_t kL1 = 0x100;

/// A garage list 100 units high at (100, 200), a records list and a map of three places.
sample::MenuSetWriter career_menu() {
    sample::MenuSetWriter set("test");
    menu::flow::list_page(set, 1);
    for (const char* name : {"hm/hm_gr", "records_free_tt"}) {
        sample::PageWriter page = set.bare_page(name, {100, 300, 300, 100});
        page.finish("row", "", "go");
        const char* widget = name[0] == 'h' ? "menu_garage" : "menu_records";
        sample::layer_of(page.page).widgets.push_back(sample::blank(widget, {100, 200, 300, 100}));
    }
    set.bare_page("name_entry", {100, 300, 300, 100}).finish("free_command", "", "");
    sample::PageWriter map = set.bare_page("map", {0, 0, 640, 448});
    map.finish("home", "", "go").finish("east_far", "", "go").finish("north_east", "", "go");
    // The centres are home (310, 210), east_far (510, 210) and north_east (370, 270), with y
    // growing upwards. The tests go by the indices 0, 1 and 2, so the order of the finish calls
    // matters.
    map.page.items[0] = sample::blank("home", {300, 200, 20, 20});
    map.page.items[1] = sample::blank("east_far", {500, 200, 20, 20});
    map.page.items[2] = sample::blank("north_east", {360, 260, 20, 20});
    return set;
}

class CareerFrames : public testing::Test {
protected:
    CareerFrames() : menu(career_menu()), session(&career.start()) {}

    void open(const char* page) {
        menu.controller.open(page);
        menu.settle();
    }

    /// One menu frame as the flow runs it, with the pad held for it.
    std::string frame(std::uint16_t pad = 0) {
        // The controller gets the pad first, as both career functions then work on the state it
        // leaves. Two sounds read as a+b; a single one stands without the plus.
        menu.controller.tick(pad);
        const std::string tick = on_tick(menu.controller);
        const std::string shown = on_frame(menu.controller);
        return tick.empty() ? shown : tick + (shown.empty() ? "" : "+" + shown);
    }

    test::SampleCareer career;
    menu::flow::PlayedMenu menu;
    ZvModeSession* session = nullptr;
};

TEST_F(CareerFrames, DelayedSoundsWaitTheirFramesAndNeverPlayTogether) {
    // A wait of 2 means two silent frames, with the sounds in the third.
    menu_state().timed_sounds = {{2, "buy"}, {2, "wheel"}};
    EXPECT_EQ(frame(), "");
    EXPECT_EQ(frame(), "");
    EXPECT_EQ(frame(), "buy+wheel");
    EXPECT_EQ(frame(), "");
    // Three sounds due at once do not fit in one frame: two are played and the third is kept for
    // the next.
    menu_state().timed_sounds = {{0, "a"}, {0, "b"}, {0, "c"}};
    EXPECT_EQ(frame(), "a+b");
    EXPECT_EQ(frame(), "c");
}

TEST_F(CareerFrames, TheGarageCursorStaysInItsList) {
    session->mode.state.garage.assign(3, GarageCar{});
    open("hm/hm_gr");
    EXPECT_EQ(frame(kUp), "");
    EXPECT_EQ(session->garage_row, 0);
    EXPECT_EQ(frame(kDown), "cursor");
    EXPECT_EQ(session->garage_row, 1);
    // 40 frames are far more than three rows need, so the cursor must stop at the last row, 2.
    for (int i = 0; i < 40; ++i) {
        frame(kDown);
    }
    EXPECT_EQ(session->garage_row, 2);
    open("records_free_tt");
    EXPECT_EQ(frame(kDown), "select");
}

TEST_F(CareerFrames, TappingTheSelectedRowConfirmsIt) {
    session->mode.state.garage.assign(3, GarageCar{});
    open("hm/hm_gr");
    ListRows rows;
    ASSERT_TRUE(garage_rows(menu.controller, *session, rows));
    const float x = rows.widget->x + 10;
    // y grows upwards while tops counts down from the list's upper edge, so a row's middle is that
    // edge minus the row's offset minus half its height.
    const float second = rows.widget->y + rows.widget->h - rows.tops[1] - rows.row->h / 2;
    // 1 means the tap moved the cursor, 2 that it hit the row already selected, 0 that it missed
    // the list.
    EXPECT_EQ(garage_tap(menu.controller, x, second), 1);
    EXPECT_EQ(session->garage_row, 1);
    EXPECT_EQ(garage_tap(menu.controller, x, second), 2);
    EXPECT_EQ(garage_tap(menu.controller, 5, 5), 0);
    const float first = rows.widget->y + rows.widget->h - rows.row->h / 2;
    EXPECT_EQ(garage_hover(menu.controller, x, first), 2);
    EXPECT_EQ(session->garage_row, 0);
    EXPECT_EQ(menu_state().list_drag_page, "hm/hm_gr");
}

TEST_F(CareerFrames, TheMapCursorPicksTheBestPlaceInTheDirection) {
    open("map");
    // The first call, with no button, puts the cursor on item 0, from where the direction is
    // judged.
    map_input(menu.controller, 0);
    EXPECT_EQ(menu_state().cursor_item, 0);
    map_input(menu.controller, kRight);
    // The far place lies exactly to the right, the near one at 45 degrees: cos² / distance
    // prefers the near one (0.5 / 85 against 1 / 200).
    EXPECT_EQ(menu_state().cursor_item, 2);
    EXPECT_TRUE(menu_state().cursor_moving);
    // east_far still lies to the right of north_east, yet a second press before any frame has run
    // must leave the target at 2.
    map_input(menu.controller, kRight);
    EXPECT_EQ(menu_state().cursor_item, 2);
    // on_frame carries the slide along, and the controller's focus is on the target once it has
    // ended.
    for (int i = 0; i < 20; ++i) {
        on_frame(menu.controller);
    }
    EXPECT_FALSE(menu_state().cursor_moving);
    EXPECT_EQ(menu.controller.focus(), 2);
}

TEST_F(CareerFrames, AConfirmDuringTheMapCursorsSlideChoosesWhereTheCursorGoes) {
    open("map");
    map_input(menu.controller, 0);
    map_input(menu.controller, kRight);
    on_frame(menu.controller);
    ASSERT_TRUE(menu_state().cursor_moving);
    ASSERT_EQ(menu.controller.focus(), 0);
    // map_input has to come before the tick: it moves the focus from 0 to the slide's target, and
    // the tick then confirms what has the focus. The other way round home would be chosen.
    map_input(menu.controller, kConfirm);
    menu.controller.tick(kConfirm);
    EXPECT_EQ(menu.controller.focus(), 2);
    const auto events = menu.controller.outbox().take_events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().item, "north_east");
}

TEST_F(CareerFrames, HoldingAShoulderButtonKeepsMovingTheNameCursor) {
    session->mode.state.rankings["ct:crestpark"] = {RankEntry{.time = 70, .name = "ABCDEFGH"}};
    // Naming starts in two steps: the queued entry points at place 0 of the ranking, which is
    // filled in beforehand, and next_presentation makes it the current one.
    queue_name_entry("ct:crestpark", 0);
    ASSERT_TRUE(next_presentation());
    open("name_entry");
    EXPECT_EQ(name_cursor(), 8);
    EXPECT_EQ(frame(kL1), "cursor");
    EXPECT_EQ(name_cursor(), 7);
    for (int i = 0; i < 40; ++i) {
        frame(kL1);
    }
    EXPECT_LT(name_cursor(), 5);
    EXPECT_EQ(frame(), "");
}

TEST_F(CareerFrames, ANameTypedOnTheKeyboardGoesInAsThePagesKeysTypeIt) {
    EXPECT_FALSE(name_type("ab")) << "no record being named";
    std::vector<RankEntry>& ranking = session->mode.state.rankings["ct:crestpark"];
    ranking = {RankEntry{.time = 70, .name = "AB"}};
    queue_name_entry("ct:crestpark", 0);
    ASSERT_TRUE(next_presentation());
    open("name_entry");
    // True once a character has gone in: c and D are typed and # is skipped. Text with no usable
    // character gives false and leaves the cursor at 4, the length of ABcD.
    EXPECT_TRUE(name_type("c#D"));
    EXPECT_EQ(ranking[0].name, "ABcD") << "the sample keyboard has no key for #";
    EXPECT_EQ(session->mode.state.player, "ABcD");
    EXPECT_FALSE(name_type("#~"));
    EXPECT_EQ(name_cursor(), 4);
}

}  // namespace
}  // namespace trov::game::zv_menu
