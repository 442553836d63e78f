/*
 * Puts a run mode into each way of driving and compares its eight answers as one set, so a change
 * that turns on one answer and disturbs another is caught. The first test gives every case a fresh
 * mode. The later ones carry one mode through several changes, where what an earlier step left
 * behind matters.
 */
#include "race/screen/launch/run_mode.h"

#include <functional>

#include <gtest/gtest.h>

namespace trov::race_screen {
namespace {

/// What the parts of a run ask of its mode.
struct Asked {
    // Everything defaults to false, so a case names just the answers it expects to be true and the
    // omitted ones are still checked.
    bool replay = false;
    bool demo = false;
    bool preview = false;
    bool backdrop = false;
    bool live = false;
    bool watched = false;
    bool hands_off = false;
    bool pausable = false;
};

Asked asked(const RunMode& mode) {
    return {.replay = mode.replay_playing(),
            .demo = mode.demo_playing(),
            .preview = mode.preview_running(),
            .backdrop = mode.menu_backdrop(),
            .live = mode.live(),
            .watched = mode.watched(),
            .hands_off = mode.hands_off(),
            .pausable = mode.pausable()};
}

// Uses EXPECT throughout, so one wrong answer does not hide the others; the text names the case in
// each message.
void expect_asked(const RunMode& mode, const Asked& expected, const char* what) {
    const Asked got = asked(mode);
    EXPECT_EQ(got.replay, expected.replay) << what;
    EXPECT_EQ(got.demo, expected.demo) << what;
    EXPECT_EQ(got.preview, expected.preview) << what;
    EXPECT_EQ(got.backdrop, expected.backdrop) << what;
    EXPECT_EQ(got.live, expected.live) << what;
    EXPECT_EQ(got.watched, expected.watched) << what;
    EXPECT_EQ(got.hands_off, expected.hands_off) << what;
    EXPECT_EQ(got.pausable, expected.pausable) << what;
}

void play(RunMode& mode) {
    // An empty replay will do, because the tests look at the mode's answers and not at recorded
    // driving.
    mode.begin_playback(race::Replay{});
}

TEST(RunMode, EachWayOfDrivingTheRunAnswersItsQuestions) {
    struct Case {
        const char* what;
        std::function<void(RunMode&)> set;
        Asked expected;
    };
    const Case cases[] = {
        {"the player drives", [](RunMode&) {}, {.live = true, .pausable = true}},
        {"a replay plays", play, {.replay = true, .hands_off = true}},
        {"the race behind the menus",
         [](RunMode& mode) { mode.start_backdrop(); },
         {.backdrop = true, .watched = true, .pausable = true}},
        {"the disc's demonstration",
         [](RunMode& mode) { mode.start_demo(); },
         {.demo = true, .watched = true, .hands_off = true}},
        {"a preview of the demonstration",
         [](RunMode& mode) { mode.start_demo_preview(); },
         {.demo = true, .preview = true, .watched = true, .hands_off = true}},
        {"a preview of the player's own run",
         [](RunMode& mode) {
             // Marking the preview does not start the playback; both calls are needed for replay
             // and preview to be true together.
             mode.start_own_run_preview();
             play(mode);
         },
         {.replay = true, .preview = true, .hands_off = true}},
        {"an attract demonstration",
         [](RunMode& mode) { mode.take_launch(true, false); },
         {.watched = true}},
        {"a career preview",
         [](RunMode& mode) { mode.take_launch(true, true); },
         {.watched = true, .hands_off = true}},
        {"the player's run, paused", [](RunMode& mode) { mode.pause(); }, {.live = true}},
    };
    for (const Case& c : cases) {
        RunMode mode;
        c.set(mode);
        expect_asked(mode, c.expected, c.what);
    }
}

TEST(RunMode, StoppingWhatIsWatchedLeavesThePlayerDrivingAndStopsOnlyItsOwnPlayback) {
    RunMode mode;
    mode.start_backdrop();
    mode.end_backdrop();
    expect_asked(mode, {.live = true, .pausable = true}, "the backdrop ended");

    mode.start_own_run_preview();
    play(mode);
    // This preview owns the playback, so stopping it ends the replay too and the player is live
    // again.
    mode.stop_preview();
    expect_asked(mode, {.live = true, .pausable = true}, "the own run's preview stopped");

    // The demonstration's end leaves its preview running as a preview of the player's run.
    mode.start_demo_preview();
    // Ending the demonstration clears demo, watched and hands-off, but the preview answer stays
    // true beside live.
    mode.end_demo();
    expect_asked(mode, {.preview = true, .live = true, .pausable = true}, "the demo ended");

    // The mode still has the preview from the step above. Starting a plain demonstration has to
    // drop it, or the stop below would end the playback as it did for the player's own run.
    mode.start_demo();
    play(mode);
    mode.stop_preview();
    EXPECT_TRUE(mode.replay_playing()) << "no preview ran, so nothing of it stops";
    EXPECT_TRUE(mode.demo_playing());
}

TEST(RunMode, ARunBeginsUnpausedAndLeavingTheRaceForgetsTheLaunch) {
    RunMode mode;
    mode.take_launch(true, true);
    mode.start_backdrop();
    mode.pause();
    mode.note_quick_menu_shown();
    // Clears what belongs to one run, the pause and the quick menu's mark, and keeps the launch's
    // wishes and the backdrop.
    mode.begin_run();
    EXPECT_FALSE(mode.paused());
    EXPECT_FALSE(mode.quick_menu_shown());
    EXPECT_TRUE(mode.career_preview()) << "the launch's wish holds for every run";
    EXPECT_TRUE(mode.menu_backdrop());

    play(mode);
    mode.pause();
    // Goes further than beginning a run: the playback, the backdrop and both launch wishes go as
    // well as the pause.
    mode.leave_race();
    expect_asked(mode, {.live = true, .pausable = true}, "left for the selection page");
    EXPECT_FALSE(mode.attract_demo());
    EXPECT_FALSE(mode.paused());
}

}  // namespace
}  // namespace trov::race_screen
