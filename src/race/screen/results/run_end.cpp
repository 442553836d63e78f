/*
 * Sorts a run into one kind from its launch facts, then works out which ghost it may have and what
 * its end brings. Nothing here keeps state: each function hands back a value, and carrying out the
 * steps is left to the caller. The plan after a run comes before its record is stored and the show
 * after it, and both put their question to race::post_run.
 */
#include "race/screen/results/run_end.h"

#include <cmath>

namespace trov::race_screen {
namespace {

using race::RunKind;

// Ghost times are compared in whole milliseconds: 61.2339 s and 61.2341 s both give 61234, which
// is a tie and not a faster run.
std::int64_t milliseconds(double seconds) {
    return std::llround(seconds * 1000);
}

}  // namespace

bool timed_kind(std::int32_t kind) {
    return kind == 1 || kind == 2;
}

RunKind run_kind_of(const RunFacts& run) {
    if (run.online || run.attract_demo || run.from_theater) {
        return RunKind::unscored;
    }
    if (run.free_session) {
        return RunKind::free_session;
    }
    if (run.split_screen) {
        return RunKind::split_race;
    }
    if (run.licence) {
        return RunKind::licence;
    }
    if (run.go_timing) {
        return RunKind::machine_test;
    }
    if (!run.has_field) {
        return run.laps <= 0 ? RunKind::free_run : RunKind::time_trial;
    }
    // Tested before the career race, because a championship round may also carry the go_race mode
    // and would otherwise be taken for one.
    if (run.from_menu && run.championship_round > 0) {
        return RunKind::championship_race;
    }
    if ((run.from_menu && run.mode == "go_race") || run.preset_prerace || run.preset_zvq) {
        return RunKind::career_race;
    }
    return RunKind::plain_race;
}

bool vexlin_backdrop(const RunFacts& run) {
    if (!run.has_field || ghostless(run) || run.licence || run.go_timing) {
        return false;
    }
    if (run.preset_prerace || run.preset_zvq) {
        return false;
    }
    return !run.from_menu || (run.mode == "go_race" && run.championship_round <= 0);
}

bool ghostless(const RunFacts& run) {
    return run.online || run.attract_demo || run.from_theater || run.free_session ||
           run.split_screen;
}

bool whole_run_ghost(const RunFacts& run) {
    if (ghostless(run)) {
        return false;
    }
    return run.licence || run.go_timing || (!run.has_field && run.laps > 0);
}

bool lap_ghost(const RunFacts& run) {
    return !ghostless(run) && !run.licence && !run.go_timing && !run.has_field && run.laps <= 0;
}

bool ghost_car_shown(const RunFacts& run, const GhostCarFacts& ghost) {
    if (!ghost.preset_ghost || !ghost.option || !ghost.visible || ghost.replay ||
        ghost.demonstration || ghost.preview || !ghost.has_field) {
        return false;
    }
    // The two ghost kinds exclude each other by the lap count, so a lap ghost has to wait for its
    // lap while a whole-run ghost does not.
    return whole_run_ghost(run) || (lap_ghost(run) && ghost.lap_started);
}

double ghost_run_time(const RunFacts& run, const GhostTimes& times) {
    if (run.licence) {
        return times.licence_result ? times.licence_time : -1;
    }
    if (run.go_timing) {
        return timed_kind(times.machine_kind) && times.machine_time > 0 ? times.machine_time : -1;
    }
    if (!run.has_field && run.laps > 0 && !times.licence_style) {
        return times.best_lap;
    }
    return -1;
}

WholeRunGhostStep whole_run_ghost_step(double run_time, std::uint32_t recording_ticks,
                                       bool run_new_best, double current_ghost_time, bool has_ghost,
                                       bool has_best_run, bool ghost_option) {
    WholeRunGhostStep step;
    if (recording_ticks >= kLongestGhostTicks) {
        step.clear_new_best = true;
        return step;
    }
    if (run_time > 0 && run_new_best) {
        step.keep_recording = true;
        // The recording just kept counts as the best run from here on, so a first run can become
        // the ghost in this same step.
        has_best_run = true;
    }
    // Without a ghost current_ghost_time is not looked at, and any positive run time will do.
    const bool faster = !has_ghost || milliseconds(run_time) < milliseconds(current_ghost_time);
    if (run_time > 0 && faster && has_best_run) {
        step.take_best_run = ghost_option;
        step.save_pending = !ghost_option;
    }
    return step;
}

AfterRunPlan plan_after_run(const AfterRunFacts& facts) {
    AfterRunPlan plan;
    if (facts.online || facts.free_session || facts.career_preview) {
        plan.leave = true;
        return plan;
    }
    race::RunOutcome before_record = facts.outcome;
    // The record is not stored yet at this point, so the prize is asked for as if none had been
    // set.
    before_record.recorded = false;
    if (!facts.from_menu || !facts.prizes_allowed ||
        !race::post_run(facts.kind, before_record).prize) {
        return plan;
    }
    if (facts.kind != RunKind::plain_race) {
        plan.prize = RunPrize::event_prize;
    } else if (facts.mode == "single_race") {
        plan.prize = RunPrize::arcade_trophy;
    }
    return plan;
}

AfterRunShow show_after_run(RunKind kind, const race::RunOutcome& outcome, bool prize_queued,
                            bool notice_presentation) {
    const race::PostRun then = race::post_run(kind, outcome);
    AfterRunShow show;
    show.auto_replay = then.replay_first;
    show.record = then.record;
    // The queued prize is passed in by the caller, since a planned prize alone does not bring up a
    // presentation.
    show.presentation = prize_queued || then.record || notice_presentation;
    return show;
}

}  // namespace trov::race_screen
