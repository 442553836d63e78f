#include <gmock/gmock.h>

#include "menu/flow/game/career_flow.h"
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
    EXPECT_EQ(flow.controller()->focus(), 1);

    fixture.press(pad::kConfirm);
    for (int i = 0; i < 3; ++i) {
        fixture.press(pad::kDown);
    }
    fixture.press(pad::kConfirm);
    const std::optional<GameRequest> request = flow.take_request();
    ASSERT_TRUE(request);
    EXPECT_EQ(std::tie(request->action, request->code, request->page),
              std::tuple("go_free_run", "ATAF0001", "map"));
    EXPECT_EQ(flow.return_target, (FlowTarget{"zv_mode", "map", -1}));
}

TEST(CareerFlow, LeavingTheTheaterPageFocusesItsTitleItem) {
    SampleFlow fixture;
    GameFlow& flow = fixture.started();
    for (int i = 0; i < 2; ++i) {
        fixture.press(pad::kDown);
    }
    fixture.press(pad::kConfirm);
    ASSERT_EQ(fixture.page(), "zv_mode:replay_theater");
    flow.take_log();
    fixture.press(pad::kCancel);
    EXPECT_EQ(flow.title_focus, 2);
    EXPECT_EQ(flow.controller()->focus(), 2);
}

}  // namespace
}  // namespace trov::menu::flow
