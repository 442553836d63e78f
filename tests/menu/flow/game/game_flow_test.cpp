/*
 * Drives a GameFlow by pad presses, ticks and direct calls, then checks the page on show and what
 * flow.outputs hands out. Taking an output empties it, so some tests take once after the start to
 * clear what the title page left and again to read their own result. Bare ticks are used where the
 * exact count matters, and the fixture's settle() where only the end state does. Tests that need
 * career hooks set them before the flow starts, and the fixture's destructor empties them again.
 */
#include <gmock/gmock.h>

#include "core/bytes/format_error.h"
#include "tests/menu/flow/game/flow_fixture.h"
#include "tests/support/log_capture.h"

namespace trov::menu::flow {
namespace {

using ::testing::ElementsAre;

TEST(GameFlow, SwitchWaitsFortyTicksAndSecondSwitchRestarts) {
    FlowFixture fixture;
    GameFlow& flow = fixture.started();
    flow.switch_control("other", "top", -1);
    EXPECT_EQ(flow.outputs.take_transition(), 0x100);
    EXPECT_EQ(flow.outputs.take_transition(), 0);
    // Half of the first wait passes before the second switch. Had the count simply gone on, the
    // page would open on the twentieth tick of the next loop, and its assertion would fail at i ==
    // 19.
    for (int i = 0; i < 20; ++i) {
        flow.tick(pad::kDown);
    }
    flow.switch_control("other", "second", -1);
    // During the wait the old page stays current but nothing is drawn. These are 39 of the 40
    // ticks; the one after the loop opens the page.
    for (int i = 0; i < 39; ++i) {
        flow.tick(0);
        ASSERT_EQ(fixture.page(), "zv_mode:root") << i;
        ASSERT_TRUE(flow.draw_list().empty());
    }
    flow.tick(0);
    EXPECT_EQ(fixture.page(), "other:second");
    EXPECT_EQ(flow.controller()->focus(), 0);
}

TEST(GameFlow, BackFromOutsideThePadsCancelsInTheNextTick) {
    FlowFixture fixture;
    GameFlow& flow = fixture.started();
    fixture.press(pad::kDown);
    fixture.press(pad::kConfirm);
    ASSERT_EQ(fixture.page(), "zv_mode:map");
    // The call itself leaves the page alone, as the next check shows. The cancel is carried out by
    // the ticks that settle() gives, and follows the map's cancel_to back to the root.
    flow.press_back();
    EXPECT_EQ(fixture.page(), "zv_mode:map");
    fixture.settle();
    EXPECT_EQ(fixture.page(), "zv_mode:root");
}

TEST(GameFlow, StagedRequestBecomesTheGameAndStopsTheMenus) {
    FlowFixture fixture;
    GameFlow& flow = fixture.started();
    // The title page has already left music and a movie in the outputs. They are taken here so
    // that the values read after the start of the game can only come from that start.
    flow.outputs.take_music();
    flow.outputs.take_movie();
    flow.request_race({.code = "first"}, {});
    // A second request before the wait is over replaces the first, so only "second" comes out at
    // the end.
    flow.request_race({.code = "second"}, {});
    for (int i = 0; i < 39; ++i) {
        flow.tick(0);
    }
    EXPECT_FALSE(flow.outputs.take_request());
    flow.tick(0);
    EXPECT_TRUE(flow.in_game());
    EXPECT_EQ(fixture.page(), "in game");
    EXPECT_EQ(flow.outputs.take_request().value().code, "second");
    EXPECT_FALSE(flow.outputs.take_request());
    EXPECT_EQ(flow.outputs.take_music(), "");
    EXPECT_EQ(flow.outputs.take_movie(), "");
    // Pad input does not bring the menus back while a game runs; game_finished() does that.
    flow.tick(pad::kConfirm);
    EXPECT_TRUE(flow.in_game());
}

TEST(GameFlow, GameFinishedGivesTheResultToTheCareerThenGoesOn) {
    FlowFixture fixture;
    std::vector<std::string> seen;
    ZvModeHooks hooks;
    hooks.on_result = [&](const GameResult& result) {
        seen.push_back(result.code);
        return std::vector<std::string>{"booked " + result.code};
    };
    std::vector<std::string> movies = {"stream/prize.pss"};
    hooks.take_movie = [&] {
        // The movie is handed out once. The emptiness check must come first because back() on an
        // empty vector is undefined, and the hook may be asked again after clear().
        std::string movie = movies.empty() ? "" : movies.back();
        movies.clear();
        return movie;
    };
    // The hooks refer to seen and movies, locals of this test, so they must not stay set for a
    // later one.
    set_zv_mode_hooks(std::move(hooks));
    GameFlow& flow = fixture.started();

    // With no game running the call changes nothing: the flow stays on the title page.
    flow.game_finished();
    EXPECT_EQ(fixture.page(), "zv_mode:root");

    // The third argument names where the menus go on afterwards: set "zv_mode", page "map".
    flow.request_race({.code = "r1"}, {"zv_mode", "map", -1});
    fixture.settle();
    post_game_result({.code = "r1"});
    flow.game_finished();
    // The posted result is used up by the first call, so this one books nothing: seen holds "r1"
    // once, and so does the log.
    flow.game_finished();
    EXPECT_THAT(seen, ElementsAre("r1"));
    EXPECT_THAT(flow.outputs.take_log(), ElementsAre("booked r1"));
    fixture.settle();
    const std::optional<GameRequest> movie = flow.outputs.take_request();
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->kind, GameRequest::Kind::movie);
    EXPECT_EQ(movie->course, "stream/prize.pss");

    // This ends the movie, not a race. No new result was posted, so the career hears nothing, and
    // only now does the page given with the race request open.
    flow.game_finished();
    EXPECT_THAT(seen, ElementsAre("r1"));
    EXPECT_EQ(fixture.page(), "zv_mode:map");
}

TEST(GameFlow, DamagedSetIsLoggedOnceAndThePageStays) {
    FlowFixture fixture;
    fixture.disc.add_file("menu/broken.mbl", {1, 2, 3});
    GameFlow& flow = fixture.started();
    // Capturing starts after the flow has, so only warnings from the switches below are compared.
    const test::LogCapture log;
    // The second round checks that a set which failed to load is not reported again: the expected
    // text holds one line for two attempts.
    for (int i = 0; i < 2; ++i) {
        flow.switch_control("broken", "top", -1);
        fixture.settle();
        EXPECT_EQ(fixture.page(), "zv_mode:root");
    }
    EXPECT_EQ(log.warnings(), "menu: menu/broken.mbl: not an mbl menu flow file\n");

    // A damaged set as the place to return to after a game must not strand the player either; the
    // title page is shown.
    flow.request_race({}, {"broken", "top", -1});
    fixture.settle();
    flow.game_finished();
    EXPECT_EQ(fixture.page(), "zv_mode:root");
}

TEST(GameFlow, MissingPageReopensWhatWasShown) {
    FlowFixture fixture;
    GameFlow& flow = fixture.flow;
    flow.start("other", "top");
    fixture.settle();
    // The item's action opens no other page, so the page is left finished. Reopening it after the
    // failed open_control() clears that state, and the player can choose again.
    fixture.press(pad::kConfirm);
    ASSERT_TRUE(flow.controller()->finished());
    flow.open_control("other", "nowhere", 2);
    EXPECT_THAT(flow.outputs.take_log(), ElementsAre("no page nowhere in other"));
    EXPECT_EQ(fixture.page(), "other:top");
    EXPECT_FALSE(flow.controller()->finished());
}

TEST(GameFlow, PresentationsShowOneAfterAnotherThenAskToClose) {
    FlowFixture fixture;
    // A presentation may lie in the career's own set too, and ends like any other.
    std::vector<ZvModeHooks::Presentation> queue = {{"other", "top"},
                                                    {"missing", "top"},
                                                    {"other", "second", {}, true},
                                                    {"zv_mode", "map"},
                                                    {"other", "top"}};
    ZvModeHooks hooks;
    hooks.next_presentation = [&]() -> std::optional<ZvModeHooks::Presentation> {
        if (queue.empty()) {
            return std::nullopt;
        }
        ZvModeHooks::Presentation next = queue.front();
        // The entry is removed as it is returned, so each call moves on by one. "missing" names a
        // set the disc does not have and is passed over, which is why five entries give four shown
        // pages.
        queue.erase(queue.begin());
        return next;
    };
    set_zv_mode_hooks(std::move(hooks));
    GameFlow& flow = fixture.flow;
    ASSERT_TRUE(flow.start_presentations());
    std::vector<std::string> shown;
    // Four rounds are enough. The bound of five only keeps a flow that never asks to close from
    // looping for ever.
    for (int page = 0; page < 5 && !flow.close_requested(); ++page) {
        fixture.settle();
        shown.push_back(fixture.page() + (flow.controller()->ignore_control() ? " (locked)" : ""));
        // The finished event is put straight into the outbox and the tick lets the flow handle it,
        // so the locked page ends in the same way as the others.
        flow.controller()->outbox().emit({.kind = MenuEvent::Kind::finished});
        flow.tick(0);
    }
    EXPECT_THAT(shown,
                ElementsAre("other:top", "other:second (locked)", "zv_mode:map", "other:top"));
    EXPECT_TRUE(flow.close_requested());
}

TEST(GameFlow, StartThrowsWithoutTheTitleSet) {
    sample::DiscContent disc;
    // The constructor stands outside EXPECT_THROW, so it has to accept the empty disc; the error
    // comes from start().
    GameFlow flow(disc.reader(), "US");
    EXPECT_THROW(flow.start(), FormatError);
}

TEST(GameFlow, EventsAfterAnOpeningAreDropped) {
    FlowFixture fixture;
    int calls = 0;
    ZvModeHooks hooks;
    hooks.on_event = [&](const MenuEvent& event, std::vector<std::string>&) {
        calls += event.kind == MenuEvent::Kind::finished;
        return true;
    };
    set_zv_mode_hooks(std::move(hooks));
    GameFlow& flow = fixture.started();
    const MenuEvent finished{.kind = MenuEvent::Kind::finished, .page = "map", .value = 0};
    MenuOutbox& outbox = flow.controller()->outbox();
    // Whatever the start left in the outbox is thrown away, so that the hook counts only the two
    // events emitted here. The first opens the map within the tick, and the second, still waiting
    // behind it, never reaches the hook.
    outbox.take_events();
    outbox.emit(finished);
    outbox.emit(finished);
    flow.tick(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fixture.page(), "zv_mode:map");
}

TEST(GameFlow, NameEntryKeepsBackAndStartFromThePage) {
    FlowFixture fixture;
    sample::MenuSetWriter names("names");
    names.page("name_entry", "Name")
        .finish("letter", "A", "input_text")
        .finish("free_command", "End", "done");
    names.add_to(fixture.disc);
    int erased = 0;
    ZvModeHooks hooks;
    // True for the first call and false after it, like a name with one letter to erase. The first
    // cancel therefore sounds "cursor" and the second is silent, but neither leaves the page.
    hooks.name_backspace = [&] { return ++erased == 1; };
    set_zv_mode_hooks(std::move(hooks));
    GameFlow& flow = fixture.flow;
    flow.start("names", "name_entry");
    fixture.settle();
    fixture.press(pad::kCancel);
    EXPECT_THAT(flow.outputs.take_sounds(), ElementsAre("cursor"));
    fixture.press(pad::kCancel);
    EXPECT_TRUE(flow.outputs.take_sounds().empty());
    // Start moves the focus to "free_command", item 1, without finishing it and without another
    // erase.
    fixture.press(pad::kStart);
    EXPECT_EQ(erased, 2);
    EXPECT_EQ(flow.controller()->focus(), 1);
    EXPECT_EQ(fixture.page(), "names:name_entry");
}

TEST(GameFlow, PageMusicAndMovieFollowSingleLevelPages) {
    FlowFixture fixture;
    GameFlow& flow = fixture.started();
    EXPECT_EQ(flow.outputs.take_music(), "");
    EXPECT_EQ(flow.outputs.take_movie(), "stream/title_full.pss");
    flow.open_control("zv_mode", "replay_theater", -1);
    fixture.settle();
    EXPECT_EQ(flow.outputs.take_music(), "bgm:26");
    // The theater has the same background movie as the title page, so there is no change to hand
    // out.
    EXPECT_FALSE(flow.outputs.take_movie());
    flow.open_control("zv_mode", "map", -1);
    fixture.settle();
    EXPECT_EQ(flow.outputs.take_music(), "zvmenu01");
    EXPECT_EQ(flow.outputs.take_movie(), "");
    // Items count from 0, so 4 is "about", the popup. Confirming it puts a second level over the
    // root page, and the music and movie taken afterwards are still those of the root.
    flow.focus_title_item(4);
    flow.open_control("zv_mode", "root", -1);
    fixture.settle();
    fixture.press(pad::kConfirm);
    EXPECT_EQ(flow.controller()->levels().size(), 2u);
    EXPECT_EQ(flow.outputs.take_music(), "");
    EXPECT_EQ(flow.outputs.take_movie(), "stream/title_full.pss");
    EXPECT_FALSE(flow.outputs.take_music());
}

}  // namespace
}  // namespace trov::menu::flow
