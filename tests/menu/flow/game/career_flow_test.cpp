#include <gmock/gmock.h>

#include <algorithm>

#include "menu/files/by_name.h"
#include "menu/flow/career/career_flow.h"
#include "menu/flow/menu_set.h"
#include "tests/menu/flow/game/sample_flow.h"

namespace trov::menu::flow {
namespace {

std::vector<MblItem> items_with(const char* action) {
    return {MblItem{.name = "x"}, MblItem{.name = "y", .action = action}};
}

TEST(CareerFlow, RacePagesAndTheirFocus) {
    const struct {
        const char* page;
        const char* action;
        RacePageHook hook;
    } pages[] = {
        {"lc/lc_b", "go_license", RacePageHook::license},
        {"lc/lc_b/x", "go_license", RacePageHook::none},
        {"r/a/b", "set_race_code_champ", RacePageHook::championship},
        {"r/a/b", "set_race_code", RacePageHook::race},
        {"r/a/Special", "set_race_code", RacePageHook::none},
        {"r/a/b/c", "set_race_code", RacePageHook::none},
        {"r/a/b_entry", "set_race_code", RacePageHook::none},
    };
    for (const auto& [page, action, hook] : pages) {
        EXPECT_EQ(race_page_hook(page, items_with(action)), hook) << page;
    }
    EXPECT_EQ(race_page_focus(RacePageHook::championship, "C02", 2), 2);
    EXPECT_EQ(race_page_focus(RacePageHook::championship, "C01", 4), 2);
    EXPECT_EQ(race_page_focus(RacePageHook::championship, "C", 4), 0);
    EXPECT_EQ(race_page_focus(RacePageHook::race, "R0", 4), 0);
    EXPECT_EQ(race_page_focus(RacePageHook::race, "R3", 4), 3);
    EXPECT_EQ(race_page_focus(RacePageHook::license, "lb3", 0), 2);
    EXPECT_EQ(race_page_focus(RacePageHook::license, "lb9", 0), 0);
    EXPECT_EQ(race_page_focus(RacePageHook::none, "lb3", 0), -1);
}

TEST(CareerFlow, TitleActionsAndLeavingTheMap) {
    SampleFlow fixture;
    GameFlow& flow = fixture.started();
    fixture.press(pad::kDown);
    fixture.press(pad::kConfirm);
    EXPECT_EQ(fixture.page(), "zv_mode:map");
    fixture.press(pad::kCancel);
    EXPECT_EQ(fixture.page(), "zv_mode:root");
    EXPECT_EQ(focused_item(flow), "career");

    fixture.press(pad::kConfirm);
    for (int i = 0; i < 3; ++i) {
        fixture.press(pad::kDown);
    }
    fixture.press(pad::kConfirm);
    const std::optional<GameRequest> request = flow.outputs.take_request();
    ASSERT_TRUE(request);
    EXPECT_EQ(std::tie(request->action, request->code, request->page),
              std::tuple("go_free_run", "ATAF0001", "map"));
    EXPECT_EQ(flow.return_target(), (FlowTarget{"zv_mode", "map", -1}));
}

TEST(CareerFlow, LeavingTheTheaterPageFocusesItsTitleItem) {
    SampleFlow fixture;
    GameFlow& flow = fixture.started();
    for (int i = 0; i < 2; ++i) {
        fixture.press(pad::kDown);
    }
    fixture.press(pad::kConfirm);
    ASSERT_EQ(fixture.page(), "zv_mode:replay_theater");
    flow.outputs.take_log();
    fixture.press(pad::kCancel);
    EXPECT_EQ(focused_item(flow), "replay_theater");
    EXPECT_EQ(flow.title_focus(), flow.controller()->focus()) << "the flow keeps what it shows";
}

/// Back from a dealer's cars walks the pages back one at a time, each focused on the item that
/// led on, down to the map and then to the title page's Career, whatever the title page's cursor
/// was on before the career.
TEST(CareerFlow, BackStepsOnePageBackToTheItemThatLedThere) {
    SampleFlow fixture;
    GameFlow& flow = fixture.started();
    flow.focus_title_item(title_focus_after("go_option"));
    fixture.press(pad::kDown);
    fixture.press(pad::kConfirm);
    ASSERT_EQ(fixture.page(), "zv_mode:map");
    for (int i = 0; i < 4; ++i) {
        fixture.press(pad::kDown);
    }
    for (int i = 0; i < 3; ++i) {
        fixture.press(pad::kConfirm);
    }
    ASSERT_EQ(fixture.page(), "zv_mode:cd/cd_eng_arden");
    const std::pair<const char*, const char*> way_back[] = {
        {"zv_mode:cd/cd_eng", "arden"}, {"zv_mode:cd/cd", "uk"}, {"zv_mode:map", "dealer"}};
    for (const auto& [page, item] : way_back) {
        fixture.press(pad::kCancel);
        EXPECT_EQ(fixture.page(), page);
        EXPECT_EQ(focused_item(flow), item) << page;
    }
    fixture.press(pad::kUp);
    fixture.press(pad::kUp);
    fixture.press(pad::kUp);
    fixture.press(pad::kUp);
    fixture.press(pad::kConfirm);
    ASSERT_EQ(fixture.page(), "zv_mode:lc/lc_b");
    fixture.press(pad::kCancel);
    EXPECT_EQ(fixture.page(), "zv_mode:map");
    EXPECT_EQ(focused_item(flow), "licence");
    fixture.press(pad::kCancel);
    EXPECT_EQ(fixture.page(), "zv_mode:root");
    EXPECT_EQ(focused_item(flow), "career");
}

bool is_race_code(const MblItem& item) {
    return item.action == "set_race_code" || item.action == "set_race_code_champ";
}

/// A race or championship chosen on a series page and left by Back from its entry page puts the
/// cursor back on it, on every series page of the sample disc.
TEST(CareerFlow, BackFromAnEntryPageFocusesTheRaceThatLedThere) {
    SampleFlow fixture;
    GameFlow& flow = fixture.started();
    const MblFile& mbl = flow.controller()->set().mbl();
    int chosen = 0;
    for (const MblPage& page : mbl.pages) {
        if (race_page_hook(page.name, page.items) == RacePageHook::none ||
            !page.name.starts_with("r/")) {
            continue;
        }
        for (std::size_t row = 0; row < page.items.size(); ++row) {
            if (!is_race_code(page.items[row])) {
                continue;
            }
            // The career draws each race's course and place on rows from the second on.
            EXPECT_GE(row, 1u) << page.name;
            flow.open_control("zv_mode", page.name, -1);
            fixture.settle();
            for (std::size_t i = 0; i < row; ++i) {
                fixture.press(pad::kDown);
            }
            fixture.press(pad::kConfirm);
            ASSERT_EQ(fixture.page(), "zv_mode:" + page.items[row].link) << page.name;
            fixture.press(pad::kCancel);
            ASSERT_EQ(fixture.page(), "zv_mode:" + page.name);
            EXPECT_EQ(focused_item(flow), page.items[row].name) << page.name;
            ++chosen;
        }
    }
    EXPECT_GE(chosen, 8);
}

/// Whether Back from `from` reaches `to` within a few pages.
bool goes_back_to(const MblFile& mbl, const MblPage& from, const std::string& to) {
    const MblPage* page = &from;
    for (int step = 0; step < 8 && page; ++step) {
        if (page->back == to) {
            return true;
        }
        page = find_by_name(mbl.pages, page->back);
    }
    return false;
}

bool opened_as_popup(const MblFile& mbl, const std::string& page) {
    return std::ranges::any_of(mbl.pages, [&](const MblPage& other) {
        return std::ranges::any_of(other.items, [&](const MblItem& item) {
            return item.kind() == ItemKind::popup && item.link == page;
        });
    });
}

/// Every page that a career page opens leads back to it, so that Back steps one page at a time
/// from any page to the map, and only the map leaves for the title page. A question's answer (the
/// common "00cmn/" pages are the questions and notices) and a page that returns to where it came
/// from are no steps forward.
TEST(CareerFlow, EverySamplePageGoesBackToThePageThatOpensIt) {
    sample::DiscContent disc;
    sample::add_title_menus(disc);
    const MenuSet set(disc.reader(), "zv_mode", "US");
    const MblFile& mbl = set.mbl();
    std::vector<std::string> wrong;
    for (const MblPage& from : mbl.pages) {
        for (const MblItem& item : from.items) {
            const MblPage* to = find_by_name(mbl.pages, item.link);
            if (item.kind() != ItemKind::open || !to || to == &from || from.name == "root" ||
                to->name == "map" || from.name.starts_with("00cmn/") ||
                opened_as_popup(mbl, from.name) || goes_back_to(mbl, from, to->name)) {
                continue;
            }
            if (to->back != from.name && to->back != "return") {
                wrong.push_back(from.name + " -> " + to->name + " (back: " + to->back + ")");
            }
        }
    }
    EXPECT_THAT(wrong, testing::IsEmpty());
}
}  // namespace
}  // namespace trov::menu::flow
