/*
 * Drives a controller with pad presses, held directions and taps, and checks where the focus and
 * the open page end up. In the walk and hook tests a press yields a string: the sound first, then
 * each event as page/item/action/index, so one comparison covers both what is heard and what the
 * host is told. The timing tests count ticks instead, and their numbers add up from one hold to
 * the next. The last test checks the row and column arithmetic without a menu.
 */
#include <gmock/gmock.h>

#include "menu/flow/controller/page_layout.h"
#include "tests/menu/played_menu.h"
#include "tests/support/log_capture.h"

namespace trov::menu::flow {
namespace {

using sample::MenuSetWriter;

// Tests rely on the order of the items on "top": race is 0, setup 1, quit 2, and the two broken
// ones follow. "nowhere" is deliberately not a page of the set, and "notice" has no items at all.
MenuSetWriter small_set() {
    MenuSetWriter set("test");
    set.bare_page("top", kItemArea)
        .finish("race", "", "go_race")
        .link("setup", "", "setup")
        .popup("quit", "", "sure")
        .link("broken", "", "nowhere")
        .popup("broken_popup", "", "nowhere")
        .flow.back_action = "leave";
    set.bare_page("setup", kItemArea, 2)
        .choice("multi_gears", "", {{"", "auto"}, {"", "manual"}})
        .back("done", "", "save")
        .cancel_to("return");
    set.bare_page("sure", kItemArea).back("no", "");
    set.bare_page("notice", kItemArea).flow.flags = 0;
    return set;
}

TEST(MenuController, WalkThroughASet) {
    PlayedMenu menu(small_set());
    // The steps depend on each other, since each starts from the focus and page the one before
    // left. Choices stop at both ends, so Left on "auto" and a second Right on "manual" are
    // silent. Confirm and Right pressed together do nothing. Closing the popup gives only a sound,
    // while cancelling on "top" exits with its back action, after which input is ignored.
    const std::pair<std::uint16_t, const char*> walk[] = {
        {pad::kDown, "select"},
        {pad::kConfirm | pad::kRight, ""},
        {pad::kConfirm, "ok; opened setup///-1"},
        {pad::kLeft, ""},
        {pad::kRight, "select; choice setup/multi_gears/manual/1"},
        {pad::kRight, ""},
        {pad::kConfirm, "; run setup/multi_gears_1/manual/0"},
        {pad::kDown, "select"},
        {pad::kConfirm, "ok; run setup/done/save/1; opened top///-1"},
        {pad::kDown, "select"},  // From "setup", which links to the page that was left.
        {pad::kConfirm, "ok; opened sure///-1"},
        {pad::kCancel, "return"},
        {pad::kCancel, "return; back top//leave/-1; exited top//leave/-1"},
        {pad::kDown, ""},
    };
    for (const auto& [bits, expected] : walk) {
        EXPECT_EQ(menu.press(bits), expected);
    }

    // Opening the page from outside revives the exited menu with the focus on race, not on the
    // item last used.
    menu.controller.open("top");
    menu.press(0);
    EXPECT_EQ(menu.press(pad::kConfirm), "ok; run top/race/go_race/0; finished top/race/go_race/0");

    // With no item to focus, both buttons are still reported to the host, with an empty item and
    // index -1.
    menu.controller.open("notice");
    menu.press(0);
    EXPECT_EQ(menu.press(pad::kConfirm), "; confirm notice///-1");
    EXPECT_EQ(menu.press(pad::kCancel), "; cancel notice///-1");
}

TEST(MenuController, AMissingPageIsNoTrap) {
    const test::LogCapture log;
    PlayedMenu menu(small_set());
    for (const char* item : {"broken", "broken_popup"}) {
        // A link and a popup to a missing page both land on a page that bears the missing name, so
        // that cancel can lead back to the very item that was confirmed.
        menu.controller.set_focus(item);
        menu.press(pad::kConfirm);
        EXPECT_EQ(menu.controller.page_name(), "nowhere");
        menu.press(pad::kCancel);
        EXPECT_EQ(menu.controller.page_name(), "top");
        EXPECT_EQ(menu.controller.focused()->item->name, item);
    }
    // Opened directly, the same name is refused instead.
    EXPECT_FALSE(menu.controller.open("nowhere"));
    EXPECT_THAT(log.warnings(), testing::HasSubstr("menu: no such page [nowhere]"));
}

TEST(MenuController, HooksFilterFocusDisableAndRedirect) {
    PlayedMenu menu(small_set());
    MenuController& controller = menu.controller;
    controller.filter_hook = [](auto&, const MblItem& item) { return item.name != "race"; };
    controller.focus_name_hook = [](auto&) { return "quit"; };
    controller.enabled_hook = [](auto&, const MblItem& item) { return item.name != "quit"; };
    controller.redirect_hook = [](auto&, auto&) { return "notice"; };
    controller.open("top");
    menu.press(0);
    // Indexes count only the items the filter lets through: without race, setup is 0 and quit is
    // 1.
    EXPECT_EQ(controller.focus(), 1);
    EXPECT_EQ(menu.press(pad::kConfirm), "disable");
    EXPECT_EQ(menu.draws_of("quit").at(0).brightness, 0.5f);
    controller.set_focus(0);
    // The redirect wins over the item's own link to "setup", and the sound is "disable" instead of
    // "ok". "top" is still at index 0 of the open pages.
    EXPECT_EQ(menu.press(pad::kConfirm), "disable; opened notice///-1");
    EXPECT_EQ(controller.page_name_at(0), "top");
}

// The first move comes at once, the next after 31 ticks, then one every 4 ticks. Ten items leave
// room for all four moves, so the end of the list can't disturb the count.
TEST(MenuController, HeldDirectionRepeats) {
    MenuSetWriter set("test");
    list_page(set, 10);
    PlayedMenu menu(set);
    std::vector<int> moves;
    for (int tick = 0; tick < 40; ++tick) {
        const int before = menu.controller.focus();
        menu.controller.tick(pad::kDown);
        if (menu.controller.focus() != before) {
            moves.push_back(tick);
        }
    }
    EXPECT_THAT(moves, testing::ElementsAre(0, 31, 35, 39));
}

// Counted from the confirm: at tick 26 the sheen is still drawn, at 42 the old page is covered by
// an opaque fill, at 44 no page is open, at 54 the new page is there but still busy, and at 55 it
// is ready.
TEST(MenuController, PageChangeWaitsForFeedbackAndFade) {
    MenuSetWriter set("test");
    set.bare_page("top", kItemArea).link("on", "", "next").flow.flags =
        MblPage::kConfirmSheen | MblPage::kFadeOut;
    set.bare_page("next", kItemArea);
    PlayedMenu menu(set);

    menu.hold(pad::kConfirm, 26);
    EXPECT_EQ(menu.controller.draw_list().back().effect, MenuEffect::sheen);
    menu.hold(0, 16);
    EXPECT_EQ(menu.controller.page_name(), "top");
    EXPECT_EQ(menu.controller.draw_list().back().effect, MenuEffect::fill);
    EXPECT_EQ(menu.controller.draw_list().back().alpha, 1);
    menu.hold(0, 2);
    // Between the two pages the name is empty, which code that asks for the current page has to
    // expect.
    EXPECT_EQ(menu.controller.page_name(), "");
    menu.hold(0, 10);
    EXPECT_EQ(menu.controller.page_name(), "next");
    EXPECT_TRUE(menu.controller.busy());
    menu.hold(0, 1);
    EXPECT_FALSE(menu.controller.busy());
}

TEST(MenuController, CursorKeepsItsColumnAcrossFreeItems) {
    MenuSetWriter set("test");
    set.bare_page("top", kItemArea)
        .choice("free_a", "", std::vector<sample::PageWriter::Choice>(4))
        .choice("free_b", "", std::vector<sample::PageWriter::Choice>(3));
    PlayedMenu menu(set);
    menu.controller.set_choice("free_a", 3);
    menu.press(pad::kDown);
    // Column 3 doesn't exist in a row of three, so the cursor takes the last one, 2.
    EXPECT_EQ(menu.controller.choice("free_b"), 2);
    menu.press(pad::kUp);
    EXPECT_EQ(menu.controller.choice("free_a"), 3) << "a wider row keeps its own column";
    menu.press(pad::kDown);
    menu.press(pad::kLeft);
    menu.press(pad::kUp);
    EXPECT_EQ(menu.controller.choice("free_a"), 1) << "unless the cursor has moved";
}

TEST(MenuController, ScrollingListFollowsTheFocusAndTakesTaps) {
    MenuSetWriter set("test");
    sample::PageWriter page = list_page(set, 5);
    for (Element& item : page.page.items) {
        // The items' own x is the canvas width, so the x of 84 below can come only from the
        // window: its centre 200 less half the item width, 116.
        item.x = kCanvasWidth;
    }
    sample::layer_of(page.page).widgets = {sample::blank("menu", {0, 150, 400, 100})};
    PlayedMenu menu(set);
    MenuController& controller = menu.controller;

    EXPECT_EQ(controller.item_box(0)->box, (Box{84, 185, 232, 30}));
    // The focused item sits in the middle of the window, and later items lie above it, 38 apart.
    // Item 2 thus spans 109 to 139, over the window's top at 150, which is why a hit at y 120
    // finds nothing.
    EXPECT_EQ(controller.item_box(2)->box.y, 185 - 2 * 38);
    EXPECT_EQ(controller.hit_test(200, 120), -1) << "item 2 lies outside the window";
    EXPECT_FALSE(controller.hover(200, 160));
    // A tap on an item without the focus only scrolls it to the middle; it takes a second tap, on
    // the focused item, to confirm. Hovering over item 1 at the same point does not scroll.
    EXPECT_TRUE(controller.tap(200, 160));
    EXPECT_EQ(controller.item_box(1)->box.y, 185);
    EXPECT_FALSE(controller.finished());
    EXPECT_TRUE(controller.tap(200, 200));
    EXPECT_TRUE(controller.finished());
}

TEST(PageLayout, ShiftKeepsTheItemInView) {
    const float sizes[] = {20, 30, 40};
    std::vector<float> offsets;
    float total = 0;
    // With gaps of 4 the sizes take up 20 + 4 + 30 + 4 + 40 = 98, and the row is centred: (200 -
    // 98) / 2 = 51. A column that fits stays at 0 instead.
    EXPECT_EQ(row_layout(sizes, 0, 200, offsets, total), 51);
    EXPECT_THAT(offsets, testing::ElementsAre(0, 24, 58));
    EXPECT_EQ(column_layout(sizes, 0, 200, offsets, total), 0);
    EXPECT_EQ(column_layout(sizes, 0, 40, offsets, total), 0);
    // Item 1 has its middle at 24 + 15 = 39 and is brought to the middle of the view, 20. Item 0
    // would need a shift of +10, but the column never leaves a gap at its start.
    EXPECT_EQ(column_layout(sizes, 1, 40, offsets, total), 20 - 39);
    EXPECT_EQ(column_layout(sizes, 2, 40, offsets, total), 40 - 98);
}

}  // namespace
}  // namespace trov::menu::flow
