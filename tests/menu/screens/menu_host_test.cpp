/*
 * Checks how MenuHost acts on what the menu flow puts out: games to start, settings pages to open,
 * and the rest that covers a movie. play() stages a game in the flow, then ticks the flow and lets
 * the host take its outputs until the request is gone. A game goes to the handler if one is set,
 * otherwise to the screen registered as "race". Handlers and widget views are shared by the whole
 * process, so the fixture resets them after each test.
 */
#include <gmock/gmock.h>

#include "app/app.h"
#include "app/screen_registry.h"
#include "menu/flow/hooks/widget_hooks.h"
#include "menu/flow/menu_sounds.h"
#include "menu/flow/pad_bits.h"
#include "menu/screens/menu_host.h"
#include "menu/screens/picture/menu_messages.h"
#include "menu/screens/picture/menu_picture.h"
#include "tests/menu/flow/game/flow_fixture.h"
#include "tests/support/log_capture.h"

namespace trov::menu::screens {
namespace {

using menu::flow::GameRequest;

// Does nothing; it only has to exist so that the host has a screen to push.
class IdleScreen : public Screen {
public:
    void update(App&, double) override {}
    void render(App&, Ui&) override {}
};

// The time-trial screen, which a refused game must not open in its place.
const ScreenRegistration kRace({.id = "race",
                                .factory = [] { return std::make_unique<IdleScreen>(); }});

class MenuHostTest : public testing::Test {
protected:
    // The tests' callbacks refer to their own local variables, which are gone by now, so none may
    // stay installed.
    ~MenuHostTest() override {
        menu::flow::set_game_request_handler({});
        menu::flow::set_zv_mode_widget_views({});
    }

    /// Stages a game and steps the flow and the host until the host has taken it.
    void play(GameRequest request) {
        menu::flow::GameFlow& flow = fixture.flow;
        flow.request_race(std::move(request), {"zv_mode", "root", -1});
        // Bounded, so a request that is not taken ends in failed checks and not in an endless
        // loop.
        for (int i = 0; i < 60 && flow.staged_request(); ++i) {
            flow.tick(0);
            host.take_outputs({app, flow, sounds, picture, messages});
        }
    }

    menu::flow::FlowFixture fixture;
    App app;
    menu::flow::MenuSounds sounds;
    MenuPicture picture;
    MenuMessages messages;
    MenuHost host;
};

TEST_F(MenuHostTest, AGameThatTheHandlerRefusesLeavesTheMenusWhereTheyAre) {
    std::vector<std::string> offered;
    // Notes each request and turns down only the online battle, so the same handler serves both
    // halves of the test.
    menu::flow::set_game_request_handler([&](const GameRequest& request, App&) {
        offered.push_back(request.action);
        return request.action != "online_battle";
    });
    fixture.started();
    const test::LogCapture log;
    play({.action = "online_battle", .code = "N1"});
    // Exactly one offer: a refused game is not offered again on later ticks.
    EXPECT_THAT(offered, testing::ElementsAre("online_battle"));
    EXPECT_FALSE(host.waiting());
    EXPECT_FALSE(fixture.flow.in_game());
    // The refusal must not fall back to the "race" screen, which would show up here as a pending
    // push.
    EXPECT_TRUE(app.pending_pushes.empty());
    EXPECT_EQ(log.warnings(), "zv3menu: no game for online_battle\n");
    EXPECT_THAT(log.text(),
                testing::HasSubstr("zv3menu: start race: online_battle code=N1 course= car=\n"));
    ASSERT_FALSE(messages.messages().empty());
    // The start message is put up even though the game was refused.
    EXPECT_EQ(messages.messages().back().frames, MenuMessages::kRaceStartFrames);

    play({.action = "single_race", .code = "AECT0001"});
    EXPECT_TRUE(host.waiting());
    EXPECT_TRUE(fixture.flow.in_game());
    // Reports the return once and takes the flow out of the game. The second call finds no game
    // waited for and says false.
    EXPECT_TRUE(host.game_returned(app, fixture.flow));
    EXPECT_FALSE(fixture.flow.in_game());
    EXPECT_FALSE(host.game_returned(app, fixture.flow));
}

TEST_F(MenuHostTest, WithoutAHandlerTheTimeTrialScreenTakesTheGame) {
    fixture.started();
    play({.action = "single_race", .code = "AECT0001"});
    EXPECT_TRUE(host.waiting());
    EXPECT_EQ(app.pending_pushes.size(), 1u);
}

TEST_F(MenuHostTest, TheControllerPageAndTheCareersExpertModeAskForTheirSettingsPages) {
    sample::MenuSetWriter options("option");
    options.page("key/key", "Controller");
    options.add_to(fixture.disc);
    int expert_changes = 1;
    menu::flow::ZvModeHooks hooks;
    // True on the first call only. Each call also lowers the count, so an unchanged count proves
    // that the hook was not asked.
    hooks.take_expert_settings = [&] { return expert_changes-- > 0; };
    menu::flow::set_zv_mode_hooks(std::move(hooks));
    menu::flow::GameFlow& flow = fixture.started();
    const auto step = [&](std::uint16_t pad) {
        flow.tick(pad);
        return host.take_outputs({app, flow, sounds, picture, messages});
    };

    flow.open_control("option", "key/key", -1);
    fixture.settle();
    ASSERT_EQ(fixture.page(), "option:key/key");
    // The page is reported on the first step alone; the next step, still on the same page, gives
    // nothing.
    EXPECT_EQ(step(menu::flow::pad::kConfirm), (MenuHost::SettingsPage{.tab = 3, .focus = 0}));
    EXPECT_EQ(step(0), std::nullopt);
    // Outside the career its expert mode is not asked about.
    EXPECT_EQ(expert_changes, 1);

    flow.open_control("zv_mode", "root", -1);
    fixture.settle();
    // Back in the career the hook is asked and answers true once, which leads to a different tab.
    // The step after it gets false and so no page.
    EXPECT_EQ(step(0), (MenuHost::SettingsPage{.tab = 0, .focus = 1}));
    EXPECT_EQ(step(0), std::nullopt);
}

TEST_F(MenuHostTest, A3DRestCoversAMovieWithNoViewFromItsQuietFramesUntilTheMovieOrAViewOrAGame) {
    bool views = false;
    // Reads the variable at each call, so the test can turn views on and off later.
    menu::flow::set_zv_mode_widget_views([&views] { return views; });
    const auto quiet_frames = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            host.follow_movie(app, true);
        }
    };

    // One frame short of the limit must not start the rest, and the very next frame must.
    quiet_frames(MovieRest::kQuietFrames - 1);
    EXPECT_FALSE(host.movie_resting());
    quiet_frames(1);
    EXPECT_TRUE(host.movie_resting());
    quiet_frames(600);
    EXPECT_TRUE(host.movie_resting()) << "the rest lasts while the movie plays";

    // A view ends the rest, and the count of quiet frames starts again after it.
    views = true;
    host.follow_movie(app, true);
    EXPECT_FALSE(host.movie_resting());
    views = false;
    quiet_frames(MovieRest::kQuietFrames - 1);
    EXPECT_FALSE(host.movie_resting());
    quiet_frames(1);
    EXPECT_TRUE(host.movie_resting());

    // So does the movie's end, and no movie is no rest.
    host.follow_movie(app, false);
    EXPECT_FALSE(host.movie_resting());
    // Two runs of kQuietFrames - 1, with a frame without a movie between them, are more than
    // enough in total but not in one run.
    quiet_frames(MovieRest::kQuietFrames - 1);
    host.follow_movie(app, false);
    quiet_frames(MovieRest::kQuietFrames - 1);
    EXPECT_FALSE(host.movie_resting()) << "quiet frames count only in a row";

    // And a game asked for from the menus.
    quiet_frames(1);
    // One more quiet frame completes the second run, so there is a rest for the game to end.
    ASSERT_TRUE(host.movie_resting());
    fixture.started();
    play({.action = "single_race", .code = "AECT0001"});
    EXPECT_TRUE(host.waiting());
    // follow_movie has not been called since, so it was taking the game that ended the rest.
    EXPECT_FALSE(host.movie_resting());
}

}  // namespace
}  // namespace trov::menu::screens
