// The ghosts that a run leaves behind: a free run's best lap, and the best whole run of a time
// trial, licence test or machine test.

#include <cmath>
#include <utility>

#include "core/log.h"
#include "race/screen/race_screen.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"
#include "sim/race/exact_race.h"
#include "sim/race/solo/solo_recorders.h"
#include "sim/record/race_record.h"

namespace trov::race_screen {
namespace {

std::int64_t whole_milliseconds(double seconds) {
    return std::llround(seconds * 1000);
}

}  // namespace

void RaceScreen::mark_ghost_lap(double lap_time) {
    if (mode.replay_playing || mode.watched() || !launch.preset.ghost || !lap_ghost(run_facts())) {
        return;
    }
    const std::int64_t ms = whole_milliseconds(lap_time);
    const bool faster = best_run_time < 0 || ms < whole_milliseconds(best_run_time);
    if (ms >= 0 && faster && std::cmp_less(run.lap_ticks, kLongestGhostTicks)) {
        best_run_time = lap_time;
        new_ghost_lap = true;
    }
}

void RaceScreen::solo_run_ghost() {
    if (mode.replay_playing || mode.demo_playing || launch.online_race || !launch.preset.ghost) {
        return;
    }
    const RunFacts facts = run_facts();
    if (lap_ghost(facts)) {
        keep_lap_ghost();
    } else if (whole_run_ghost(facts)) {
        keep_run_ghost(facts);
    }
}

void RaceScreen::keep_lap_ghost() {
    if (!new_ghost_lap) {
        return;
    }
    new_ghost_lap = false;
    kept.ghost_replay = finished_recording();
    // A race that did not take the lap as its ghost by itself offers to.
    const race::RaceField* field = run.active_field();
    const sim::exact::ExactRace* race = field ? race::exact_race_of(*field) : nullptr;
    if (race && race->recorders && !race->recorders->ghost_allowed) {
        quick_menus.ghost_dialog_pending = true;
    }
}

void RaceScreen::keep_run_ghost(const RunFacts& facts) {
    GhostTimes times;
    times.licence_result = license_run.state == race::LicenseRun::State::finished;
    times.licence_time = license_run.time;
    times.machine_kind = launch.machine_test_kind;
    times.machine_time = machine_test_time;
    times.licence_style = run.licence_style;
    times.best_lap = run.track ? run.track->best_lap_time() : -1;
    const double run_time = ghost_run_time(facts, times);
    const auto ticks = static_cast<std::uint32_t>(recorder.replay.inputs.size());
    const WholeRunGhostStep step =
        whole_run_ghost_step(run_time, ticks, lap_events.run_new_best, run_ghost_time,
                             run_ghost != nullptr, best_run != nullptr, ghost_option);
    if (step.clear_new_best) {
        lap_events.run_new_best = false;
    }
    if (step.keep_recording) {
        best_run_time = run_time;
        kept.ghost_replay = finished_recording();
        best_run = kept.ghost_replay->record;
    }
    if (step.take_best_run) {
        take_best_run_ghost();
    }
    if (step.save_pending) {
        quick_menus.ghost_dialog_pending = true;
    }
}

void RaceScreen::take_best_run_ghost() {
    if (lap_ghost(run_facts())) {
        race::RaceField* field = run.active_field();
        if (field && race::exact_best_lap_to_ghost(*field)) {
            log_message(LogLevel::info, "Race: ghost updated, the best lap");
        } else if (run.solo_recorders) {
            run.solo_recorders->best_to_ghost(false);
        }
        return;
    }
    if (best_run) {
        run_ghost = best_run;
        run_ghost_time = best_run_time;
        log_message(LogLevel::info, "Race: ghost updated, the best run %.3f s (%u steps)",
                    run_ghost_time, run_ghost->frames);
    }
}

void RaceScreen::forget_ghosts() {
    run_ghost.reset();
    run_ghost_time = -1;
    best_run.reset();
    best_run_time = -1;
    new_ghost_lap = false;
    kept.ghost_replay.reset();
    run.solo_recorders.reset();
}

}  // namespace trov::race_screen
