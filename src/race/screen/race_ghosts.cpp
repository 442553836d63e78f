// The race screen's ghosts from saved replays: which saved run of the course and car becomes the
// ghost, and the whole-run ghost that the field build takes.

#include "app/app.h"
#include "core/log.h"
#include "disc/vfs.h"
#include "race/screen/race_screen.h"
#include "race/screen/replays/saved_free_run.h"
#include "race/screen/replays/saved_ghosts.h"
#include "sim/field/exact_services.h"
#include "sim/record/race_record.h"

namespace trov::race_screen {

// Makes a ghost out of a saved replay of the same course and car. take_saved_ghost asks
// load_saved_ghost, which settles the form wanted, picks a run and installs it: a whole run goes
// to ghosts directly, a best lap through install_best_lap_ghost and the solo recorders. A toast
// then tells the outcome.
GhostRun RaceScreen::ghost_run() {
    return {run_facts(launch, mode, run), mode, launch, run};
}

bool RaceScreen::load_saved_ghost() {
    if (app_ == nullptr || !launch.preset.ghost) {
        return false;
    }
    const RunFacts facts = run_facts(launch, mode, run);
    GhostWanted wanted;
    if (whole_run_ghost(facts)) {
        wanted.form = GhostForm::whole_run;
    } else if (lap_ghost(facts)) {
        wanted.form = GhostForm::best_lap;
    } else {
        return false;
    }
    wanted.kind = replay_kind(launch, run);
    wanted.start_speed = replays.recorder.replay.start_speed;
    wanted.start_position = replays.recorder.replay.start.position;
    const std::vector<race::Replay> runs =
        saved_runs(replay_dir(*app_), launch.course()->name, launch.car()->id);
    // The choice is an index into runs, so the list has to stay unchanged while the chosen replay
    // is in use.
    const std::optional<GhostChoice> choice = choose_saved_ghost(
        runs, wanted, [this](const race::Replay& replay) { return can_play(replay, nullptr); });
    if (!choice) {
        return false;
    }
    const race::Replay& chosen = runs[choice->index];
    if (wanted.form == GhostForm::whole_run) {
        ghosts.take_saved_run(chosen.record, choice->time);
        return true;
    }
    return install_best_lap_ghost(chosen);
}

void RaceScreen::take_saved_ghost() {
    // Loading has a statement of its own because ghost_time must be read after it, and the order
    // of a call's arguments is not fixed.
    const bool loaded = load_saved_ghost();
    toasts.show(saved_ghost_toast(loaded, whole_run_ghost(run_facts(launch, mode, run)),
                                  ghosts.ghost_time()));
}

/// The best lap of a saved free run becomes the ghost of this run and of the runs after it.
bool RaceScreen::install_best_lap_ghost(const race::Replay& saved) {
    const std::optional<sim::exact::SoloRecorders> recorders = solo_recorders_of(saved);
    if (!run.solo_recorders) {
        run.solo_recorders = std::make_shared<sim::exact::SoloRecorders>(true, false);
    }
    if (!recorders || !run.solo_recorders->ghost_from_best(*recorders)) {
        return false;
    }
    // The recorders serve the runs to come; a field already running needs the ghost put in
    // separately.
    if (race::RaceField* live = run.active_field()) {
        race::exact_ghost_from_best(*live, *recorders);
    }
    using Store = sim::exact::SoloRecorders::Store;
    // The snapshot counts milliseconds and the ghost time seconds: 83250 becomes 83.25.
    ghosts.take_saved_lap_time(recorders->snapshots[Store::kBest].time / 1000.0);
    log_message(LogLevel::info, "Race: ghost from saved replay, best lap %.3f s (%u frames)",
                ghosts.ghost_time(),
                recorders->best_stream.recorder.header_frames(recorders->pool));
    return true;
}

std::optional<sim::exact::SoloRecorders> RaceScreen::solo_recorders_of(const race::Replay& replay) {
    std::string failure;
    if (app_ == nullptr || !app_->vfs || !run.track || !replay.record ||
        !run.load_program_data(*app_->vfs, failure)) {
        return std::nullopt;
    }
    FieldRequest request = field_request(*app_);
    // Playback and ghost are cleared so that the options describe a run with neither.
    request.playback = nullptr;
    request.ghost = nullptr;
    const race::ExactFieldOptions options = run.exact_options(launch, mode, request);
    return race_screen::solo_recorders_of(replay, *run.track, setup.database, options);
}

}  // namespace trov::race_screen
