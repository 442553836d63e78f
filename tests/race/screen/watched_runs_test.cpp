// The runs that are only watched and the developer preset's replays, as the race screen's
// sequences drive them: what each hands the screen to carry out, and what the parts are once the
// screen's steps have done so.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pad/pad_state.h"
#include "race/screen/launch/debug_preset.h"
#include "race/screen/race_parts.h"
#include "race/screen/run_steps/watched_steps.h"
#include "replays_stage.h"
#include "tests/race/screen/demo_stage.h"
#include "tests/race/screen/fake_track.h"
#include "tests/race/screen/fake_vehicle.h"
#include "tests/race/screen/run_stage.h"

namespace trov::race_screen {
namespace {

using Action = WatchedStep::Action;
using Then = WatchedStep::Then;

/// The parts of a race screen, with the launch of a developer preset and no race built.
struct Parts : RaceParts {
    // Parses the preset as a real launch would, so the plan that the parts read is in place before
    // a test asks them for a step.
    explicit Parts(const std::string& preset) { launch.plan = LaunchPlan(parse_preset(preset)); }

    /// What the screen's restart does to the menu and the latched run.
    void restart_run() {
        // Stands in for the restart between begin_watched_step and settle_watched_step. It closes
        // the quick menu, which is why a step that wants the menu shown has to reopen it when it
        // settles.
        begin_run();
        menus.quick.close();
    }
};

// The inputs are left at their defaults because the tests tell one replay from another by its
// number of ticks, as with 3 for the latched run and 5 for the one set aside.
race::Replay replay_of(std::size_t ticks) {
    race::Replay replay;
    replay.inputs.resize(ticks);
    return replay;
}

TEST(WatchedRuns, TheRaceBehindTheMenuEndsWithTheMenuAndTheLastRunAsTheyWere) {
    Parts parts("");
    parts.mode.start_backdrop();
    parts.mode.begin_playback(race::Replay{});
    parts.menus.quick.open();
    parts.mode.note_quick_menu_shown();
    // The latched replays hold two runs at once: a 3-tick one as the last run and a 5-tick one set
    // aside. Their different lengths show below which of them ends up as the last run.
    LatchedReplays& latched = test::ReplaysStage::latched(parts.replays);
    latched.restore_last_run(replay_of(3));
    latched.set_aside(replay_of(5));

    // Asking for the step changes nothing in the mode. The step is a value that is carried out in
    // three stages: begin_watched_step leaves the backdrop and its playback, the restart follows,
    // and settle_watched_step puts back the menu and the replay. Settling before the restart would
    // let the restart close the menu again.
    const WatchedStep step = parts.watched.end_backdrop(true);
    EXPECT_EQ(step.action, Action::restart);
    EXPECT_FALSE(step.silence);
    EXPECT_TRUE(parts.mode.menu_backdrop()) << "the screen changes the mode, not the step";
    begin_watched_step(parts, step);
    EXPECT_FALSE(parts.mode.menu_backdrop());
    EXPECT_FALSE(parts.mode.replay_playing());

    parts.restart_run();
    EXPECT_FALSE(parts.menus.quick.is_open());
    // Settling moves the 5-tick run back to the last run in place of the 3-tick one, gives the
    // recorder the same length and leaves no backdrop replay behind.
    settle_watched_step(parts, step);
    EXPECT_TRUE(parts.menus.quick.is_open());
    EXPECT_TRUE(parts.mode.quick_menu_shown());
    ASSERT_TRUE(latched.last_run_replay());
    EXPECT_EQ(latched.last_run_replay()->inputs.size(), 5u)
        << "the player's own run comes back from where it was set aside";
    EXPECT_EQ(parts.replays.recorded_ticks(), 5u) << "and so does the recorder's";
    EXPECT_FALSE(latched.backdrop_replay());
}

// Stopping differs from ending the backdrop: no restart is requested, so begin and settle follow
// each other directly, and the sound has to be silenced explicitly.
TEST(WatchedRuns, StoppingTheRaceBehindTheMenuGivesBackTheLapsAndSilencesIt) {
    Parts parts("");
    EXPECT_EQ(parts.watched.stop_backdrop(true).then, Then::none) << "nothing runs behind";

    parts.mode.start_backdrop();
    // The saved laps are the player's, and the 12.0 counted next belongs to the run behind the
    // menu. After settling, the tally holds 71.5 and 70.25 alone, so the saved list replaces the
    // tally and is not added to it.
    parts.replays.save_lap_times({71.5, 70.25});
    test::RunStage::tally(parts.run).count_lap(12.0);
    const WatchedStep stopped = parts.watched.stop_backdrop(false);
    EXPECT_EQ(stopped.action, Action::none) << "the run is not started again";
    EXPECT_TRUE(stopped.silence);
    begin_watched_step(parts, stopped);
    settle_watched_step(parts, stopped);
    EXPECT_FALSE(parts.mode.menu_backdrop());
    EXPECT_EQ(parts.run.tally().lap_times(), (std::vector<double>{71.5, 70.25}));
}

// With no race built, each start request answers with an action of none and leaves the mode flags
// as they were, so a caller may ask without checking for a race first.
TEST(WatchedRuns, NothingIsWatchedWithoutARace) {
    Parts parts("");
    EXPECT_EQ(parts.watched.start_demo().action, Action::none);
    EXPECT_EQ(parts.watched.start_preview(nullptr).action, Action::none);
    EXPECT_EQ(parts.watched.start_backdrop(false, nullptr).action, Action::none);
    EXPECT_FALSE(parts.mode.menu_backdrop());
    EXPECT_FALSE(parts.mode.preview_running());
    EXPECT_FALSE(parts.mode.demo_playing());
}

TEST(WatchedRuns, TheOwnRunShownInPlaceOfADemonstrationGoesBackToTheMenusAtItsEnd) {
    Parts parts("");
    parts.menus.quick.close();
    parts.mode.begin_playback(race::Replay{});
    // The step is built by hand because settling depends on the mode at that moment as well as on
    // the step. The same step is settled twice, first with a playback running and then without
    // one, and the two outcomes are opposite.
    const WatchedStep shown{.then = Then::own_run_shown};
    settle_watched_step(parts, shown);
    EXPECT_TRUE(parts.replays.exits_at_replay_end());
    EXPECT_FALSE(parts.menus.quick.is_open());

    // With nothing playing there is no replay end to wait for, so settling clears the exit flag
    // set by the first call and opens the menu at once.
    parts.mode.stop_playback();
    settle_watched_step(parts, shown);
    EXPECT_FALSE(parts.replays.exits_at_replay_end()) << "nothing played";
    EXPECT_TRUE(parts.menus.quick.is_open()) << "the menu shows again";
}

TEST(WatchedRuns, WithoutADemonstrationTheOwnRunIsShownWithTheMenuClosedAndAFinishedRunsResult) {
    test::FakeVehicle car;
    Parts parts("");
    // The run is given the car's address, so the car is declared before the parts and outlives
    // them.
    test::RunStage::player(parts.run, &car);
    test::RunStage::track(parts.run, std::make_unique<test::FakeTrack>());
    parts.menus.quick.open();

    // No demonstration is held, so start_demo falls back to the player's own run. The step carries
    // the choice in its fields, and the menu stays open until begin_watched_step closes it.
    const WatchedStep running = parts.watched.start_demo();
    EXPECT_EQ(running.action, Action::play_own_run);
    EXPECT_EQ(running.then, Then::own_run_shown);
    EXPECT_FALSE(running.take_result) << "a run still going has no result to take";
    EXPECT_FALSE(running.set_aside_own_run) << "the own run is what plays";
    EXPECT_TRUE(parts.menus.quick.is_open()) << "the screen closes the menu, not the step";
    begin_watched_step(parts, running);
    EXPECT_FALSE(parts.menus.quick.is_open());
    EXPECT_FALSE(parts.mode.demo_playing());

    // Finishing the run changes one answer of the next request: take_result turns true, since
    // there is now a result to keep.
    parts.run.finish({});
    EXPECT_TRUE(parts.watched.start_demo().take_result)
        << "a finished run's result is taken before its recording is made";
}

// Two ends are in play here, that of the held demonstration and that of the own run's playback.
// The preview has to loop on the end of whichever it is showing.
TEST(WatchedRuns, ThePreviewOfTheOwnRunLoopsAtItsOwnEndNotAtTheWatchedDemonstrations) {
    Parts parts("");
    DemoDrive& demo = test::DemoStage::drive(parts.watched);
    // Ten frames sought to 11 put the demonstration past its end. If loop_preview looked at the
    // demonstration while the own run is previewed, it would ask for a loop at the first call.
    Demonstration ten_frames;
    ten_frames.replay.emplace().frames.resize(10);
    demo.hold(ten_frames);
    // "Watch demo" played the disc's demonstration to its end before the own run's preview began.
    test::DemoStage::seek(demo, 11);
    ASSERT_TRUE(demo.past_end());
    test::DemoStage::preview_own_run(parts.watched, true);
    parts.mode.start_own_run_preview();
    test::ReplaysStage::latched(parts.replays).set_aside(replay_of(5));
    parts.mode.begin_playback(replay_of(5));
    EXPECT_EQ(parts.watched.loop_preview().action, Action::none) << "the own run plays on";

    // Each call uses up one of the five recorded inputs, so after the fifth the playback is at its
    // end and the next loop_preview asks for the replay that was set aside.
    for (int tick = 0; tick < 5; ++tick) {
        parts.mode.next_playback_inputs();
    }
    const WatchedStep again = parts.watched.loop_preview();
    EXPECT_EQ(again.action, Action::play_set_aside);
    EXPECT_EQ(again.then, Then::own_run_previewed);

    // With the flag cleared, the demonstration is the one previewed. It still stands past its end
    // from the earlier seek, so the loop is due at once.
    test::DemoStage::preview_own_run(parts.watched, false);
    EXPECT_EQ(parts.watched.loop_preview().then, Then::demo_looped)
        << "the demonstration's own preview starts again at its end";
}

TEST(WatchedRuns, AnAttractDemonstrationEndsOnAButtonItsTimeOrAWhileAfterTheFinish) {
    struct Case {
        std::uint16_t pressed;
        double clock;
        bool finished;
        double after_finish;
        bool over;
        bool ended_by_start;
    };
    const std::uint16_t start = pad_bit(PadButton::Start);
    const std::uint16_t l1 = pad_bit(PadButton::L1);
    // With a limit of 30, a clock of 10 goes on and a clock of exactly 30 is over. After a finish,
    // 2 seconds are too few and 3.5 are enough. That last case reports ended_by_start although no
    // button is pressed, so the flag does not prove a press. L1 alone ends nothing.
    const Case cases[] = {
        {0, 10, false, 0, false, false},  {start, 10, false, 0, true, true},
        {l1, 10, false, 0, false, false}, {0, 30, false, 0, true, false},
        {0, 10, true, 2, false, false},   {0, 10, true, 3.5, true, true},
    };
    for (const Case& c : cases) {
        // Fresh parts for each case keep a finish or a clock from one case out of the next.
        Parts parts("");
        parts.mode.take_launch(true, false);
        parts.launch.demo_time_limit = 30;
        parts.run.follow_field_clock(c.clock);
        if (c.finished) {
            parts.run.finish({});
        }
        test::RunStage::tally(parts.run).count_after_finish(c.after_finish);
        const DemoEnd end = parts.watched.attract_demo_over(c.pressed);
        EXPECT_EQ(end.over, c.over) << c.clock;
        EXPECT_EQ(end.ended_by_start, c.ended_by_start) << c.clock;
    }
    // The second flag of take_launch marks the preview; with it set, even Start leaves the
    // demonstration running under this rule.
    Parts preview("");
    preview.mode.take_launch(true, true);
    EXPECT_FALSE(preview.watched.attract_demo_over(pad_bit(PadButton::Start)).over)
        << "a career preview ends by its own rule";
}

// A preset that names no replay gives an empty optional, while one that names a missing replay
// gives a value without a file but with a failure text. A caller has to tell these two apart.
TEST(PresetRuns, AMissingNamedReplaySaysSoAndTakesNoViews) {
    Parts none("");
    EXPECT_FALSE(none.presets.named_replay("/nonexistent"));
    const PresetStep plain = none.presets.after_loading();
    EXPECT_FALSE(plain.watch);
    EXPECT_FALSE(plain.replay_views);
    EXPECT_TRUE(plain.save) << "the save asks the preset itself";

    Parts named("replay=last,rwarp=8,quick=1");
    const std::optional<NamedReplay> missing = named.presets.named_replay("/nonexistent");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->file);
    EXPECT_EQ(missing->failure, "replay not found: last");
    // The lookup comes first, and after_loading then withholds the replay views although the
    // preset asks for a replay and a warp. The quick flag does not depend on the replay and still
    // comes through.
    const PresetStep step = named.presets.after_loading();
    EXPECT_FALSE(step.replay_views) << "a replay that was not found takes no views";
    EXPECT_TRUE(step.quick);
}

// The preset's rwarp of 8 lands in the replay's warp, and drive_warp stays 0. The camera stays -1
// because the preset names none.
TEST(PresetRuns, WatchingTheRunsReplayTakesTheViewsAndTheWarp) {
    Parts parts("watch=1,rwarp=8");
    const PresetStep step = parts.presets.after_loading();
    EXPECT_TRUE(step.watch);
    EXPECT_TRUE(step.replay_views);
    EXPECT_EQ(step.warp, 8);
    EXPECT_EQ(step.camera, -1);
    EXPECT_EQ(step.drive_warp, 0);
}

// Here warp=12 goes to drive_warp, the counterpart of rwarp for a driven run. The camera number is
// limited to the range, so 9 becomes 6.
TEST(PresetRuns, AScriptedStartRunsInThePresetsCameraAndWarp) {
    Parts parts("cam=9,warp=12,quick=1");
    const PresetStep step = parts.presets.scripted_start();
    EXPECT_EQ(step.camera, 6) << "the last of the views a driven run may start in";
    EXPECT_EQ(step.drive_warp, 12);
    EXPECT_TRUE(step.quick);
    EXPECT_FALSE(step.watch);
    EXPECT_FALSE(step.save);
}

// The conditions are added one at a time. The refused calls pass 10, far above the limit of 0.5,
// yet the later call with 0.25 is still refused, so time offered before the conditions hold is not
// counted.
TEST(PresetRuns, TheLeaveTimerRunsOnceTheRunIsOverOrItsOwnReplayIsWatched) {
    Parts parts("leave=0.5");
    EXPECT_FALSE(parts.presets.leave_now(true, false, 10)) << "the run goes on";
    parts.mode.begin_playback(race::Replay{});
    test::ReplaysStage::latched(parts.replays).restore_last_run(replay_of(4));
    EXPECT_FALSE(parts.presets.leave_now(true, false, 10)) << "its result is not latched yet";
    // The latched result is the last condition on the run itself; from here on, a refusal comes
    // from the exit fade, the kind of race or the time.
    parts.result.restore({.latch = {.latched = true}});
    EXPECT_FALSE(parts.presets.leave_now(true, true, 10)) << "not while the exit fades";
    EXPECT_FALSE(parts.presets.leave_now(false, false, 10)) << "only a menu's race";
    EXPECT_FALSE(parts.presets.leave_now(true, false, 0.25));
    EXPECT_TRUE(parts.presets.leave_now(true, false, 0.5));
    EXPECT_FALSE(parts.presets.leave_now(true, false, 10)) << "once";
}

}  // namespace
}  // namespace trov::race_screen
