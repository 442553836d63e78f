/*
 * Keeps the ghosts of two kinds of run. A whole run is a shared record in run_ghost_, which the
 * next field build drives again; a best lap lives in the run's recorders, and only its time is
 * kept here. In a free run mark_lap flags a new best and after_run turns that flag into a
 * recording, while a whole run is judged in after_run alone. Both kinds share best_run_time_ and
 * run_ghost_time_, where a negative value means none, so forget must come before another course or
 * car.
 */
#include "race/screen/runs/ghosts.h"

#include <cmath>
#include <utility>

#include "core/log/log.h"
#include "race/screen/drive/drive_presses.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/replays/ghosts/saved_free_run.h"
#include "race/screen/replays/ghosts/saved_ghosts.h"
#include "race/screen/runs/lap_events.h"
#include "race/screen/runs/run_replays.h"
#include "race/track/race_track.h"
#include "sim/event/license.h"
#include "sim/field/exact_services.h"
#include "sim/race/exact_race.h"
#include "sim/race/solo/solo_recorders.h"
#include "sim/record/race_record.h"

namespace trov::race_screen {
namespace {

// Rounds to the nearest millisecond, so 83.4567 s becomes 83457; the "no time" value of -1 s
// becomes -1000 and stays negative.
std::int64_t whole_milliseconds(double seconds) {
    return std::llround(seconds * 1000);
}

}  // namespace

void Ghosts::toggle(const DrivePresses& presses, const RunMode& mode, const RunFacts& facts) {
    if (!presses.select() || mode.replay_playing() || mode.demo_playing()) {
        return;
    }
    // A run of neither ghost kind leaves visible_ alone, so a press there does not hide the ghost
    // of a later run.
    if (whole_run_ghost(facts) || lap_ghost(facts)) {
        visible_ = !visible_;
    }
}

bool Ghosts::car_shown(const RunFacts& facts, const RunMode& mode, const Launch& launch,
                       const Run& run) const {
    const GhostCarFacts ghost{.preset_ghost = launch.plan.ghost,
                              .option = option_,
                              .visible = visible_,
                              .replay = mode.replay_playing(),
                              .demonstration = mode.demo_playing(),
                              .preview = mode.preview_running(),
                              .has_field = run.active_field() != nullptr,
                              .lap_started = run.track() && run.track()->lap_started()};
    return ghost_car_shown(facts, ghost);
}

// Only a whole-run ghost is handed to the field; a lap's ghost gives null here because the
// recorders hold it. The ghost option stops the ghost from being driven at all, but visible_ is
// not asked: a ghost hidden with Select still drives and can be shown again mid-run.
std::shared_ptr<const sim::exact::RaceRecord> Ghosts::exact_source(const RunMode& mode,
                                                                   const RunFacts& facts) const {
    if (mode.replay_playing() || mode.demo_playing() || mode.menu_backdrop() || !option_ ||
        !whole_run_ghost(facts)) {
        return nullptr;
    }
    return run_ghost_;
}

void Ghosts::mark_lap(double lap_time, const GhostRun& run) {
    if (run.mode.replay_playing() || run.mode.watched() || !run.launch.plan.ghost ||
        !lap_ghost(run.facts)) {
        return;
    }
    const std::int64_t ms = whole_milliseconds(lap_time);
    // Compared in whole milliseconds: after a best of 83.4564 s, a lap of 83.4561 s also rounds to
    // 83456 and is no new best. With no best yet, the first lap that passes the checks below
    // counts.
    const bool faster = best_run_time_ < 0 || ms < whole_milliseconds(best_run_time_);
    // A lap of kLongestGhostTicks or more is passed over however fast it was, and leaves the best
    // time as it stood.
    if (ms >= 0 && faster && std::cmp_less(run.run.tally().lap_ticks(), kLongestGhostTicks)) {
        best_run_time_ = lap_time;
        new_ghost_lap_ = true;
    }
}

GhostNews Ghosts::after_run(const GhostRun& run, const GhostRunEnd& end, LapEvents& lap_events) {
    GhostNews news;
    if (run.mode.replay_playing() || run.mode.demo_playing() || run.launch.online_race ||
        !run.launch.plan.ghost) {
        return news;
    }
    if (lap_ghost(run.facts)) {
        keep_lap_ghost(run, end, news);
    } else if (whole_run_ghost(run.facts)) {
        keep_run_ghost(run, end, lap_events, news);
    }
    return news;
}

void Ghosts::keep_lap_ghost(const GhostRun& run, const GhostRunEnd& end, GhostNews& news) {
    if (!new_ghost_lap_) {
        return;
    }
    // Cleared as it is used, so a second call for the same run latches no second recording.
    new_ghost_lap_ = false;
    news.ghost_replay = end.finished_recording();
    // A race that did not take the lap as its ghost by itself offers to.
    const race::RaceField* field = run.run.active_field();
    const sim::exact::ExactRace* race = field ? race::exact_race_of(*field) : nullptr;
    if (race && race->recorders && !race->recorders->ghost_allowed) {
        news.offer_save = true;
    }
}

// Works out the run's time for its kind of event, lets whole_run_ghost_step decide, then carries
// out the steps it names. Each step is independent, so a run may be kept as the best without
// becoming the ghost at once.
void Ghosts::keep_run_ghost(const GhostRun& run, const GhostRunEnd& end, LapEvents& lap_events,
                            GhostNews& news) {
    GhostTimes times;
    times.licence_result = end.licence.state == race::LicenseRun::State::finished;
    times.licence_time = end.licence.time;
    times.machine_kind = run.launch.machine_test_kind;
    times.machine_time = end.machine_test_time;
    times.licence_style = run.run.licence_style();
    times.best_lap = run.run.track() ? run.run.track()->best_lap_time() : -1;
    const double run_time = ghost_run_time(run.facts, times);
    // Judged against the ghost and best run as they stood before this run, so neither may be
    // changed above this call.
    const WholeRunGhostStep step =
        whole_run_ghost_step(run_time, end.recorded_ticks, lap_events.run_new_best(),
                             run_ghost_time_, run_ghost_ != nullptr, best_run_ != nullptr, option_);
    if (step.clear_new_best) {
        lap_events.clear_new_best();
    }
    // Must come before take_best_run, which copies best_run_ and its time; the other way round the
    // ghost would be the previous best. The news and best_run_ take their record from the same
    // recording.
    if (step.keep_recording) {
        best_run_time_ = run_time;
        news.ghost_replay = end.finished_recording();
        best_run_ = news.ghost_replay->record;
    }
    if (step.take_best_run) {
        take_best_run(run);
    }
    if (step.save_pending) {
        news.offer_save = true;
    }
}

// For a lap's ghost nothing changes here and the caller has to act on the true result. Otherwise
// the best run and the ghost share one record afterwards; without a best run the present ghost
// stays, and the result is still false.
bool Ghosts::take_best_run(const GhostRun& run) {
    if (lap_ghost(run.facts)) {
        return true;
    }
    if (best_run_) {
        run_ghost_ = best_run_;
        run_ghost_time_ = best_run_time_;
        log_message(LogLevel::info, "Race: ghost updated, the best run %.3f s (%u steps)",
                    run_ghost_time_, run_ghost_->frames);
    }
    return false;
}

void Ghosts::forget() {
    run_ghost_.reset();
    run_ghost_time_ = -1;
    best_run_.reset();
    // Without this the next course's laps would be measured against the old course's best. The
    // option and the Select state are the player's choices and survive.
    best_run_time_ = -1;
    new_ghost_lap_ = false;
}

// The record must not be null, as its frame count is logged; that is read through run_ghost_
// because the parameter has been moved from. best_run_ is left as it was.
void Ghosts::take_saved_run(std::shared_ptr<const sim::exact::RaceRecord> record, double time) {
    run_ghost_ = std::move(record);
    run_ghost_time_ = time;
    log_message(LogLevel::info,
                "Race: ghost from saved replay, run %.3f s (%u steps, a car of the race)",
                run_ghost_time_, run_ghost_->frames);
}

std::string Ghosts::take_saved(const SavedGhostSources& sources) {
    // Loaded in a statement of its own, since the toast reads ghost_time, which loading changes,
    // and the order in which arguments are evaluated is not fixed.
    const bool loaded = load_saved(sources);
    return saved_ghost_toast(loaded, whole_run_ghost(sources.run.facts), ghost_time());
}

// False leaves run_ghost_ and its time untouched: when the plan has no ghost, the run is of
// neither kind, no saved run is chosen, or the recorders refuse the lap.
bool Ghosts::load_saved(const SavedGhostSources& sources) {
    const Launch& launch = sources.run.launch;
    if (!launch.plan.ghost) {
        return false;
    }
    const RunFacts& facts = sources.run.facts;
    GhostWanted wanted;
    if (whole_run_ghost(facts)) {
        wanted.form = GhostForm::whole_run;
    } else if (lap_ghost(facts)) {
        wanted.form = GhostForm::best_lap;
    } else {
        return false;
    }
    wanted.kind = sources.kind;
    wanted.start_speed = sources.recording.start_speed;
    wanted.start_position = sources.recording.start.position;
    const std::vector<race::Replay> runs =
        saved_runs(sources.folder, launch.course()->name, launch.car()->id);
    const Run& run = sources.run.run;
    const Vfs* vfs = sources.vfs;
    const auto playable = [vfs, &run](const race::Replay& replay) {
        return can_play_on(replay, vfs, run, nullptr);
    };
    const std::optional<GhostChoice> choice = choose_saved_ghost(runs, wanted, playable);
    if (!choice) {
        return false;
    }
    const race::Replay& chosen = runs[choice->index];
    if (wanted.form == GhostForm::whole_run) {
        take_saved_run(chosen.record, choice->time);
        return true;
    }
    return install_best_lap(sources, chosen);
}

// Rebuilds the recorders from the saved run on this run's track and with its field options, then
// offers them to the run. If the disc, track, record or program data is lacking, null is offered
// instead.
bool Ghosts::install_best_lap(const SavedGhostSources& sources, const race::Replay& saved) {
    const Run& run = sources.run.run;
    std::string failure;
    std::optional<sim::exact::SoloRecorders> recorders;
    if (sources.vfs && run.track() && saved.record &&
        run.load_program_data(*sources.vfs, failure)) {
        const race::ExactFieldOptions options =
            run.exact_options(sources.run.launch, sources.run.mode, sources.request);
        recorders = solo_recorders_of(saved, *run.track(), sources.database, options);
    }
    if (!sources.take_best_lap(recorders ? &*recorders : nullptr)) {
        return false;
    }
    using Store = sim::exact::SoloRecorders::Store;
    // The snapshot counts in milliseconds, so 83456 is kept as 83.456 s. It is stored only once
    // the run has accepted the lap, so a refusal keeps the old ghost's time.
    take_saved_lap_time(recorders->snapshots[Store::kBest].time / 1000.0);
    log_message(LogLevel::info, "Race: ghost from saved replay, best lap %.3f s (%u frames)",
                ghost_time(), recorders->best_stream.recorder.header_frames(recorders->pool));
    return true;
}

}  // namespace trov::race_screen
