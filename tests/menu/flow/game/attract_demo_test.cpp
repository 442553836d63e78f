/*
 * Checks when the idle title page starts its demonstrations and what ends them. Ticks without
 * buttons raise the idle count to the limit given by the hooks; the flow then stages a request,
 * which can be taken once the flow has settled. A test answers it with `post_game_result` followed
 * by `game_finished`, and the posted result decides between another demonstration and the title
 * page.
 */
#include <gmock/gmock.h>

#include "tests/menu/flow/game/flow_fixture.h"

namespace trov::menu::flow {
namespace {

/// Career hooks with an idle limit of 600 frames and demonstrations named d0, d1, ...
ZvModeHooks demo_hooks(int& demos) {
    // The lambda keeps a reference to `demos`, so the caller's counter must outlive any call of
    // the hook. It ends up as the number of demonstrations asked for.
    ZvModeHooks hooks;
    hooks.attract_idle_frames = [] { return 600; };
    hooks.attract_demo = [&demos] {
        return std::optional<GameRequest>(
            GameRequest{.action = "attract_demo", .code = "d" + std::to_string(demos++)});
    };
    return hooks;
}

void idle(GameFlow& flow, int frames) {
    for (int i = 0; i < frames; ++i) {
        flow.tick(0);
    }
}

TEST(AttractDemo, StartsOnTheFrameAfterTheLimit) {
    FlowFixture fixture;
    int demos = 0;
    set_zv_mode_hooks(demo_hooks(demos));
    GameFlow& flow = fixture.started();
    // A button restarts the idle count, so the frames that `started` spent settling don't matter.
    // The 600 idle ticks then just reach the limit, and the next one starts the demonstration.
    flow.tick(pad::kDown);
    idle(flow, 600);
    EXPECT_FALSE(flow.attract());
    flow.tick(0);
    EXPECT_TRUE(flow.attract());
    EXPECT_EQ(flow.staged_request().value().code, "d0");
}

TEST(AttractDemo, FiveFinishedRacesThenTheOpeningMovieThenTheTitle) {
    FlowFixture fixture;
    int demos = 0;
    set_zv_mode_hooks(demo_hooks(demos));
    GameFlow& flow = fixture.started();
    fixture.flow.focus_title_item(3);
    idle(flow, 601);
    std::vector<std::string> played;
    for (int game = 0; game < 6; ++game) {
        fixture.settle();
        const std::optional<GameRequest> request = flow.outputs.take_request();
        ASSERT_TRUE(request) << game;
        // The opening movie has an empty code, so its path is recorded instead.
        played.push_back(request->code.empty() ? request->course : request->code);
        post_game_result({.action = request->action, .finished = true});
        flow.game_finished();
    }
    EXPECT_THAT(played, ::testing::ElementsAre("d0", "d1", "d2", "d3", "d4", "stream/opening.pss"));
    EXPECT_FALSE(flow.attract());
    EXPECT_EQ(fixture.page(), "zv_mode:root");
    // The focus was set to 3 before the demonstrations, so 0 shows that the full round resets it.
    EXPECT_EQ(flow.title_focus(), 0);
}

TEST(AttractDemo, AnUnfinishedRaceReturnsToTheTitle) {
    FlowFixture fixture;
    int demos = 0;
    set_zv_mode_hooks(demo_hooks(demos));
    GameFlow& flow = fixture.started();
    idle(flow, 601);
    fixture.settle();
    ASSERT_TRUE(flow.outputs.take_request());
    post_game_result({.finished = false});
    flow.game_finished();
    EXPECT_FALSE(flow.attract());
    EXPECT_EQ(fixture.page(), "zv_mode:root");
    // Still 1, so no second demonstration was asked for.
    EXPECT_EQ(demos, 1);
}

TEST(AttractDemo, APopupStopsTheIdleCount) {
    FlowFixture fixture;
    int demos = 0;
    set_zv_mode_hooks(demo_hooks(demos));
    GameFlow& flow = fixture.started();
    flow.focus_title_item(4);
    flow.open_control("zv_mode", "root", -1);
    fixture.settle();
    // Opens the popup on the focused item; the 700 ticks that follow would otherwise pass the
    // limit of 600.
    fixture.press(pad::kConfirm);
    idle(flow, 700);
    EXPECT_FALSE(flow.attract());
}

}  // namespace
}  // namespace trov::menu::flow
