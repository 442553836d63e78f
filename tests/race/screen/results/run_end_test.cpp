// What kind a run is, which ghost it keeps, and what follows its end.

#include <gtest/gtest.h>

#include "race/screen/results/finish_rank.h"
#include "race/screen/results/latch_list.h"
#include "race/screen/results/run_end.h"

namespace trov::race_screen {
namespace {

using race::RunKind;

// Checks the decisions taken around the end of a run: its kind, the ghost it may show or keep, the
// prize and presentation that follow, the result list to show, and the place it earns. Nearly all
// of them are functions from a struct of facts to an answer, tested by tables in which a case
// names only the facts that differ from the defaults. A changed default therefore changes the
// meaning of many cases at once. FreePractice is the exception, as it carries best laps from one
// session to the next.
TEST(RunKind, InTheOrderOfItsTests) {
    struct Case {
        RunFacts run;
        RunKind kind;
    };
    // Several cases set two flags to pin down which is tested first: online beats a free session,
    // that beats split screen, split screen beats a licence, and a licence beats go_timing.
    // Without such a flag or a field, the laps decide: 0 is a free run, 2 a time trial. With a
    // field, mode go_race from the menu is a career race, or a championship race once a round is
    // set.
    const Case cases[] = {
        {{.online = true, .free_session = true}, RunKind::unscored},
        {{.from_theater = true}, RunKind::unscored},
        {{.free_session = true, .split_screen = true}, RunKind::free_session},
        {{.split_screen = true, .licence = true}, RunKind::split_race},
        {{.licence = true, .go_timing = true}, RunKind::licence},
        {{.go_timing = true}, RunKind::machine_test},
        {{.laps = 0}, RunKind::free_run},
        {{.laps = 2}, RunKind::time_trial},
        {{.has_field = true, .from_menu = true, .championship_round = 1, .mode = "go_race"},
         RunKind::championship_race},
        {{.has_field = true, .from_menu = true, .mode = "go_race"}, RunKind::career_race},
        {{.has_field = true, .preset_zvq = true}, RunKind::career_race},
        {{.has_field = true, .from_menu = true, .mode = "single_race"}, RunKind::plain_race},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run_kind_of(c.run), c.kind) << static_cast<int>(c.kind);
    }
}

TEST(RunGhosts, WhichGhostAndItsTime) {
    // A licence run keeps a whole-run ghost even with a field. Other runs need laps to complete
    // and neither a field nor split screen.
    EXPECT_TRUE(whole_run_ghost({.licence = true, .has_field = true}));
    EXPECT_TRUE(whole_run_ghost({.laps = 3}));
    EXPECT_FALSE(whole_run_ghost({.has_field = true, .laps = 3}));
    EXPECT_FALSE(whole_run_ghost({.split_screen = true, .laps = 3}));
    // With no set number of laps there is no whole run to compare, so the ghost is of a single
    // lap.
    EXPECT_TRUE(lap_ghost({.laps = 0}));
    EXPECT_FALSE(lap_ghost({.has_field = true}));
    EXPECT_FALSE(lap_ghost({.online = true}));

    EXPECT_DOUBLE_EQ(
        ghost_run_time({.licence = true}, {.licence_result = true, .licence_time = 40}), 40);
    // -1 means that the run has no time for a ghost, here because the licence result is missing.
    EXPECT_DOUBLE_EQ(ghost_run_time({.licence = true}, {}), -1);
    // Kind 1 has a time to give. Kind 0 answers -1 although the same machine_time is filled in.
    EXPECT_DOUBLE_EQ(ghost_run_time({.go_timing = true}, {.machine_kind = 1, .machine_time = 9.5}),
                     9.5);
    EXPECT_DOUBLE_EQ(ghost_run_time({.go_timing = true}, {.machine_kind = 0, .machine_time = 9.5}),
                     -1);
    EXPECT_DOUBLE_EQ(ghost_run_time({.laps = 2}, {.best_lap = 61}), 61);
    // The licence style withholds the time even though a best lap exists.
    EXPECT_DOUBLE_EQ(ghost_run_time({.laps = 2}, {.licence_style = true, .best_lap = 61}), -1);
}

TEST(RunGhosts, TheGhostCarShowsInADrivenRunOnly) {
    const RunFacts time_trial{.laps = 1};
    const RunFacts free_run{.laps = 0};
    const RunFacts race{.has_field = true, .laps = 3};
    // This has_field is separate from the one in RunFacts: a time trial has none there but needs
    // it here. The launch, option and visible flags default to true, so this one fact is enough to
    // show the ghost.
    const GhostCarFacts driving{.has_field = true};
    struct Case {
        RunFacts run;
        GhostCarFacts ghost;
        bool shown;
        const char* what;
    };
    // A time trial shows its ghost from the start, but a free run waits until lap_started. After
    // the race, each case takes the time trial that would show it and changes one fact to hide it.
    const Case cases[] = {
        {time_trial, driving, true, "a time trial from its start"},
        {free_run, driving, false, "a free run before its lap"},
        {free_run, {.has_field = true, .lap_started = true}, true, "a free run on its lap"},
        {race, driving, false, "a race has no ghost"},
        {time_trial, {.has_field = false}, false, "no field"},
        {time_trial, {.preset_ghost = false, .has_field = true}, false, "the launch says no"},
        {time_trial, {.option = false, .has_field = true}, false, "the option says no"},
        {time_trial, {.visible = false, .has_field = true}, false, "Select hid it"},
        {time_trial, {.replay = true, .has_field = true}, false, "in a replay"},
        {time_trial, {.demonstration = true, .has_field = true}, false, "in a demonstration"},
        {time_trial, {.preview = true, .has_field = true}, false, "behind the menu"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ghost_car_shown(c.run, c.ghost), c.shown) << c.what;
    }
}

TEST(RunKind, AVexlinMenuKeepsItsOwnRacesDrivingBehindTheMenu) {
    EXPECT_TRUE(vexlin_backdrop({.has_field = true}));
    EXPECT_TRUE(vexlin_backdrop({.has_field = true, .from_menu = true, .mode = "go_race"}));
    // From the menu, only mode go_race outside a championship keeps driving.
    EXPECT_FALSE(vexlin_backdrop({.has_field = true, .from_menu = true, .mode = "single_race"}));
    EXPECT_FALSE(vexlin_backdrop(
        {.has_field = true, .from_menu = true, .championship_round = 2, .mode = "go_race"}));
    EXPECT_FALSE(vexlin_backdrop({.split_screen = true, .has_field = true}));
    EXPECT_FALSE(vexlin_backdrop({.licence = true, .has_field = true}));
    // run_kind_of calls this run a career race, yet it is no backdrop, so the kind alone can't
    // answer the question.
    EXPECT_FALSE(vexlin_backdrop({.has_field = true, .preset_zvq = true}));
    EXPECT_FALSE(vexlin_backdrop({.laps = 2}));
}

TEST(RunGhosts, AWholeRunGhostIsKeptWhenFasterAndShort) {
    // This call and the next differ only in the second number: a length of 36000 is too long to
    // keep and clears the new best, while 3600 is kept. The 0 is not taken as a time to beat while
    // the third argument is true, or 60 would lose to it.
    WholeRunGhostStep step = whole_run_ghost_step(60, 36000, true, 0, false, false, true);
    EXPECT_TRUE(step.clear_new_best);
    EXPECT_FALSE(step.keep_recording);
    step = whole_run_ghost_step(60, 3600, true, 0, false, false, true);
    EXPECT_TRUE(step.keep_recording);
    EXPECT_TRUE(step.take_best_run);
    // With the last argument false the best run is not taken at once; save_pending is set instead.
    step = whole_run_ghost_step(60, 3600, true, 0, false, false, false);
    EXPECT_FALSE(step.take_best_run);
    EXPECT_TRUE(step.save_pending);
    // Slower than the ghost in use, to the millisecond.
    step = whole_run_ghost_step(60.0004, 3600, false, 60.0, true, true, true);
    // 60.0004 does not beat the 60.0 of the ghost in use, so that one stays; 59.9 replaces it.
    EXPECT_FALSE(step.take_best_run);
    step = whole_run_ghost_step(59.9, 3600, false, 60.0, true, true, true);
    EXPECT_TRUE(step.take_best_run);
    // A run without a time is never taken, even when there is no earlier ghost to beat.
    EXPECT_FALSE(whole_run_ghost_step(-1, 3600, true, 0, false, true, true).take_best_run);
}

TEST(AfterRun, LeavesOrQueuesThePrizeOfItsKind) {
    struct Case {
        AfterRunFacts facts;
        bool leave;
        RunPrize prize;
    };
    // Places are zero-based, so 0 is the win.
    const race::RunOutcome won{.finished = true, .place = 0};
    const race::RunOutcome second{.finished = true, .place = 1};
    // The first three cases leave at once, without a prize. The trophy needs a win in a
    // single_race from the menu with prizes allowed, and the cases after it take away the mode,
    // the menu or the permission. A career race brings its event prize for second place too, but
    // nothing for an unfinished run.
    const Case cases[] = {
        {{.online = true}, true, RunPrize::none},
        {{.free_session = true}, true, RunPrize::none},
        {{.career_preview = true}, true, RunPrize::none},
        {{.kind = RunKind::plain_race,
          .outcome = won,
          .from_menu = true,
          .prizes_allowed = true,
          .mode = "single_race"},
         false,
         RunPrize::arcade_trophy},
        // A plain race of another mode earns its prize bit but has nothing to queue.
        {{.kind = RunKind::plain_race,
          .outcome = won,
          .from_menu = true,
          .prizes_allowed = true,
          .mode = "quick_race"},
         false,
         RunPrize::none},
        {{.kind = RunKind::plain_race, .outcome = won, .mode = "single_race"},
         false,
         RunPrize::none},
        {{.kind = RunKind::plain_race, .outcome = won, .from_menu = true, .mode = "single_race"},
         false,
         RunPrize::none},
        {{.kind = RunKind::career_race,
          .outcome = second,
          .from_menu = true,
          .prizes_allowed = true,
          .mode = "go_race"},
         false,
         RunPrize::event_prize},
        {{.kind = RunKind::career_race,
          .outcome = {},
          .from_menu = true,
          .prizes_allowed = true,
          .mode = "go_race"},
         false,
         RunPrize::none},
        {{.kind = RunKind::split_race, .outcome = won, .from_menu = true, .prizes_allowed = true},
         false,
         RunPrize::none},
    };
    for (const Case& c : cases) {
        const AfterRunPlan plan = plan_after_run(c.facts);
        EXPECT_EQ(plan.leave, c.leave) << c.facts.mode << static_cast<int>(c.facts.kind);
        EXPECT_EQ(plan.prize, c.prize) << c.facts.mode << static_cast<int>(c.facts.kind);
    }
}

TEST(AfterRun, APresentationOnlyForAQueuedPrizeARecordOrANotice) {
    const race::RunOutcome won{.finished = true, .place = 0};
    // The last two arguments are the queued prize and the notice; either one is enough for a
    // presentation.
    AfterRunShow show = show_after_run(RunKind::plain_race, won, false, false);
    EXPECT_TRUE(show.auto_replay);
    EXPECT_FALSE(show.presentation);  // its prize bit alone queues nothing
    EXPECT_TRUE(show_after_run(RunKind::plain_race, won, true, false).presentation);
    EXPECT_TRUE(show_after_run(RunKind::plain_race, won, false, true).presentation);

    // A place of -1 does not matter here: the recorded flag alone brings up the record and its
    // presentation.
    const race::RunOutcome recorded{.finished = true, .place = -1, .recorded = true};
    show = show_after_run(RunKind::licence, recorded, false, false);
    EXPECT_FALSE(show.auto_replay);
    EXPECT_TRUE(show.record);
    EXPECT_TRUE(show.presentation);
    EXPECT_FALSE(show_after_run(RunKind::licence, won, false, false).presentation);
}

TEST(LatchList, TheQuickMenuListOfALatchedResult) {
    struct Case {
        LatchListFacts facts;
        race::ResultList list;
    };
    // A championship round counts only from the menu; round 2 without it shows plain standings.
    // The preset masks the list even in a single_race, which otherwise shows its standings.
    const Case cases[] = {
        {{}, race::ResultList::standings},
        {{.preset_zvq = true}, race::ResultList::masked},
        {{.championship_round = 2, .mode = "go_race"}, race::ResultList::standings},
        {{.from_menu = true, .championship_round = 1, .mode = "go_race"},
         race::ResultList::championship},
        {{.from_menu = true, .mode = "go_race"}, race::ResultList::masked},
        {{.from_menu = true, .mode = "single_race"}, race::ResultList::standings},
        {{.from_menu = true, .mode = "single_race", .preset_zvq = true}, race::ResultList::masked},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(latch_list_kind(c.facts), c.list) << c.facts.mode << c.facts.championship_round;
    }
}

}  // namespace
}  // namespace trov::race_screen

namespace trov::race_screen {
namespace {

TEST(FinishRank, PlaceLocksAndSessionRecords) {
    // 51 falls between the stored 50 and 52, which is place 1. It also equals the session's best,
    // and a tie counts as a session record.
    FinishFacts facts{
        .stored = std::vector<double>{50, 52}, .value = 51, .session_best = 51.0, .retry_lock = 1};
    FinishRank rank = rank_finish(facts);
    EXPECT_EQ(rank.record_place, 1);
    EXPECT_TRUE(rank.session_record);
    EXPECT_TRUE(rank.retry_locked);
    EXPECT_FALSE(rank.lap_done);
    // A free run sets no session record, with the same value and the same best.
    facts.kind = race::RunKind::free_run;
    EXPECT_FALSE(rank_finish(facts).session_record);
    // The licence flag drops the place from 1 to -1, although the stored list still has room for
    // 51, and marks the lap as done.
    facts.licence = true;
    rank = rank_finish(facts);
    EXPECT_EQ(rank.record_place, -1);
    EXPECT_TRUE(rank.lap_done);
    facts.speed = true;  // a speed is no lap
    EXPECT_FALSE(rank_finish(facts).lap_done);
}

// A run that keeps no list of records is new only when it beats the session's best.
TEST(FinishRank, WithoutAListASlowerRunHasNoPlace) {
    struct Case {
        double value;
        double session_best;
        bool speed;
        std::int32_t place;
    };
    // No stored list is given, so only the session's best counts: 66.266 is slower than 65.942 and
    // gets -1, while a level or faster time gets 0. A best of -1 lets any time in, but a speed
    // gets no place even then.
    const Case cases[] = {
        {66.266, 65.942, false, -1}, {65.942, 65.942, false, 0}, {65.5, 65.942, false, 0},
        {66.266, -1, false, 0},      {208.9, -1, true, -1},
    };
    for (const Case& c : cases) {
        const FinishFacts facts{.value = c.value, .speed = c.speed, .session_best = c.session_best};
        EXPECT_EQ(rank_finish(facts).record_place, c.place) << c.value << " " << c.session_best;
    }
    // An empty list is a list: the first time on it is its first place.
    const FinishFacts listed{
        .stored = std::vector<double>{}, .value = 66.266, .session_best = 65.9};
    // Once a list is present it decides by itself: 66.266 is slower than the session's best of
    // 65.9 and still comes first.
    EXPECT_EQ(rank_finish(listed).record_place, 0);
}

TEST(FreePractice, KeepsTheBestLapsAndRegridsOnlyWithThePlayersLap) {
    FreePractice practice;
    constexpr std::uint32_t none = 359999999;
    // The player, first in the list, has no lap, so there is no new grid. The laps of the other
    // two are remembered all the same.
    EXPECT_FALSE(practice.end_session({none, 60000, 61000}, {"me", "a", "b"}));
    const std::optional<std::vector<int>> grid =
        practice.end_session({62000, 63000, none}, {"me", "a", "b"});
    ASSERT_TRUE(grid);
    // Each car keeps the lower of its laps: a's 63000 does not replace 60000, and b's missing lap
    // leaves 61000 in place.
    EXPECT_EQ(practice.best, (std::vector<std::uint32_t>{62000, 60000, 61000}));
    practice.end_session({1, 2}, {"me", "a"});  // another field starts afresh
    EXPECT_EQ(practice.best, (std::vector<std::uint32_t>{1, 2}));
}

}  // namespace
}  // namespace trov::race_screen
