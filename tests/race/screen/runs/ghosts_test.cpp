/*
 * Checks when a ghost is shown, when a finished run's recording becomes the next ghost, and which
 * saved record a field may drive as its ghost. The tests mark laps or set a licence result, then
 * pass the run's facts and its end to after_run(), whose news says whether a replay was kept or a
 * save is offered. Best times and the saved record live in the Ghosts object and carry over from
 * run to run, so the order of the steps matters within a test.
 */
#include "race/screen/runs/ghosts.h"

#include <gtest/gtest.h>

#include "pad/pad_state.h"
#include "race/screen/drive/drive_presses.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/replays/recording/latched_replays.h"
#include "race/screen/runs/lap_events.h"
#include "sim/event/license.h"
#include "sim/record/race_record.h"
#include "tests/race/screen/run_stage.h"

namespace trov::race_screen {
namespace {

/// A free run: no field, no laps, so its ghost is its best lap.
RunFacts free_run() {
    return RunFacts{};
}

/// A time trial of laps without a field, whose ghost is its whole run.
RunFacts time_trial() {
    RunFacts facts;
    facts.laps = 1;
    return facts;
}

/// The lap that runs has been driven for `ticks` ticks.
void drive_lap(Run& run, std::int32_t ticks) {
    run.begin_lap_at(0);
    // The loop starts at 1, so 600 ticks mean 599 counted ones on top of what begin_lap_at() sets.
    for (std::int32_t tick = 1; tick < ticks; ++tick) {
        test::RunStage::tally(run).count_lap_tick();
    }
}

race::Replay recording_of(std::uint32_t frames) {
    race::Replay replay;
    // The frame count is the one value set, as it is what tells one recording from another in the
    // checks.
    auto record = std::make_shared<sim::exact::RaceRecord>();
    record->frames = frames;
    replay.record = record;
    return replay;
}

TEST(Ghosts, SelectHidesTheGhostOnlyWhileOneRunsAndNotInAReplay) {
    const DrivePresses select{.pad = pad_bit(PadButton::Select)};
    RunMode mode;
    Ghosts ghosts;
    // The first press turns visible() false, so a new Ghosts starts out visible. The ghost then
    // stays hidden through the steps below, where a press that wrongly got through would show it
    // again.
    ghosts.toggle(select, mode, free_run());
    EXPECT_FALSE(ghosts.visible());
    ghosts.toggle(DrivePresses{}, mode, free_run());
    EXPECT_FALSE(ghosts.visible()) << "nothing pressed";
    RunFacts split = free_run();
    split.split_screen = true;
    ghosts.toggle(select, mode, split);
    EXPECT_FALSE(ghosts.visible()) << "a split screen has no ghost";
    mode.begin_playback(race::Replay{});
    ghosts.toggle(select, mode, time_trial());
    EXPECT_FALSE(ghosts.visible()) << "a replay keeps the switch";
    mode.stop_playback();
    // The same press and facts were ignored during playback, so the end of playback is what lets
    // the switch work here.
    ghosts.toggle(select, mode, time_trial());
    EXPECT_TRUE(ghosts.visible());
}

TEST(Ghosts, AFreeRunKeepsItsRecordingOnlyAfterAFasterLap) {
    const Launch launch{DebugPreset{}};
    const RunMode mode;
    race_screen::Run run;
    drive_lap(run, 600);
    LapEvents lap_events;
    const race::LicenseRun licence;
    int recordings = 0;
    // The recording is fetched through a callback, and the counter shows that it is not called for
    // a run that keeps none.
    const GhostRunEnd end{.licence = licence, .finished_recording = [&] {
                              ++recordings;
                              return recording_of(600);
                          }};
    Ghosts ghosts;
    const GhostRun driven{free_run(), mode, launch, run};

    // Nothing has been driven yet, so this first lap is a best by itself and its recording is
    // kept.
    ghosts.mark_lap(60.0, driven);
    const GhostNews first = ghosts.after_run(driven, end, lap_events);
    EXPECT_FALSE(first.offer_save);
    EXPECT_EQ(recordings, 1);
    ASSERT_TRUE(first.ghost_replay);

    // A slower lap, and one as fast to the millisecond, set no new best.
    ghosts.begin_run();
    ghosts.mark_lap(61.0, driven);
    ghosts.mark_lap(60.0004, driven);
    EXPECT_FALSE(ghosts.after_run(driven, end, lap_events).ghost_replay);
    EXPECT_EQ(recordings, 1);

    // The time to beat is still the 60.0 of the first run, so begin_run() has not cleared the best
    // lap; 59.5 beats it.
    ghosts.mark_lap(59.5, driven);
    EXPECT_TRUE(ghosts.after_run(driven, end, lap_events).ghost_replay);
    EXPECT_EQ(recordings, 2);

    // A lap of ten minutes or more is too long for a ghost.
    drive_lap(run, static_cast<std::int32_t>(kLongestGhostTicks));
    // One second would be the best lap by far, so it is the number of ticks driven that refuses
    // the recording.
    ghosts.mark_lap(1.0, driven);
    EXPECT_FALSE(ghosts.after_run(driven, end, lap_events).ghost_replay);
    EXPECT_EQ(recordings, 2);
}

TEST(Ghosts, AFasterLicenceRunBecomesTheNextFieldsGhost) {
    const Launch launch{DebugPreset{}};
    RunMode mode;
    race_screen::Run run;
    LapEvents lap_events;
    RunFacts licence_test;
    licence_test.licence = true;
    Ghosts ghosts;
    const GhostRun driven{licence_test, mode, launch, run};
    EXPECT_EQ(ghosts.exact_source(mode, licence_test), nullptr);

    auto saved = std::make_shared<sim::exact::RaceRecord>();
    saved->frames = 4000;
    // The saved run brings its time, 70.0, along with its record; later results are measured
    // against it.
    ghosts.take_saved_run(saved, 70.0);
    EXPECT_EQ(ghosts.exact_source(mode, licence_test), saved);
    EXPECT_EQ(ghosts.exact_source(mode, free_run()), nullptr) << "a free run drives no whole run";
    mode.start_backdrop();
    EXPECT_EQ(ghosts.exact_source(mode, licence_test), nullptr) << "nor the race behind a menu";
    mode.end_backdrop();

    race::LicenseRun result;
    result.state = race::LicenseRun::State::finished;
    result.time = 72.0;
    // `result` is captured by reference, so a time set later reaches the next end. The inner
    // callback copies `ticks`, because it is called after end_of() has returned.
    const auto end_of = [&](std::uint32_t ticks) {
        return GhostRunEnd{.licence = result,
                           .recorded_ticks = ticks,
                           .finished_recording = [ticks] { return recording_of(ticks); }};
    };
    // A faster run that set no new best is not kept.
    result.time = 65.0;
    // 65.0 beats the saved 70.0, but the lap events hold no mark of a new best, so the saved
    // record stays the source.
    EXPECT_FALSE(ghosts.after_run(driven, end_of(3900), lap_events).ghost_replay);
    EXPECT_EQ(ghosts.exact_source(mode, licence_test), saved);

    lap_events.mark_new_best();
    const GhostNews best = ghosts.after_run(driven, end_of(3900), lap_events);
    EXPECT_FALSE(best.offer_save);
    ASSERT_TRUE(best.ghost_replay && best.ghost_replay->record);
    EXPECT_EQ(best.ghost_replay->record->frames, 3900u) << "the run's recording is the ghost";
    ASSERT_NE(ghosts.exact_source(mode, licence_test), nullptr);
    EXPECT_EQ(ghosts.exact_source(mode, licence_test)->frames, 3900u);
    EXPECT_DOUBLE_EQ(ghosts.ghost_time(), 65.0);

    // With the game's ghost option off the run is offered for saving instead.
    ghosts.take_option(false);
    result.time = 60.0;
    lap_events.mark_new_best();
    // 60.0 is faster than the ghost's 65.0 and is marked as a best, yet the ghost time stays: an
    // offered run does not replace the ghost.
    EXPECT_TRUE(ghosts.after_run(driven, end_of(3600), lap_events).offer_save);
    EXPECT_DOUBLE_EQ(ghosts.ghost_time(), 65.0);
}

}  // namespace
}  // namespace trov::race_screen
