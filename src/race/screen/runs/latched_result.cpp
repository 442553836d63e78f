/*
 * Builds the result of a run, keeps it and passes it on to the menus and the career. `facts`
 * gathers the present state of the run, from which `take` makes the kept result at the end and
 * `post` a fresh one when the screen is left. `record` uses the same facts to enter a career
 * record, and `results_over` tells when the result pages are done. The latch, the rows and the
 * flags are shared by these steps, so `begin_run` has to clear them before the next run.
 */
#include "race/screen/runs/latched_result.h"

#include <algorithm>
#include <utility>

#include "core/log/log.h"
#include "menu/career/races/career_arcade.h"
#include "menu/career/races/career_records.h"
#include "menu/career/saves/session_runs.h"
#include "race/menus/overlays/license_result_overlay.h"
#include "race/screen/drive/car_condition.h"
#include "race/screen/drive/car_upkeep.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/menus/quick_menus.h"
#include "race/screen/results/career_record.h"
#include "race/screen/results/latch_list.h"
#include "race/screen/results/leave_plan.h"
#include "race/screen/results/results_wait.h"
#include "race/screen/runs/race_facts.h"
#include "race/screen/runs/solo_runs.h"
#include "race/track/race_track.h"

namespace trov::race_screen {
namespace {

/// Hands the record to the career's list; the index of its entry, -1 when none was made.
std::int32_t store_career_record(const CareerRecord& record) {
    // Each kind of record has its own list, and only a course time trial is stored with its car.
    // `none` drops out to the -1 below.
    switch (record.list) {
    case CareerRecord::List::licence:
        return game::add_license_record(record.code, record.value);
    case CareerRecord::List::machine_test:
        return game::add_machine_test_record(record.code, record.value);
    case CareerRecord::List::course_time_trial:
        return game::add_course_time_trial_record(record.code, record.value, record.car);
    case CareerRecord::List::time_trial:
        return game::add_time_trial_record(record.code, record.value);
    case CareerRecord::List::none:
        break;
    }
    return -1;
}

}  // namespace

// Reads everything anew at each call, so two calls in one run can differ. The request is passed as
// a pointer into the launch, which must outlive the facts.
ResultFacts LatchedResult::facts() const {
    const ResultSources& sources = sources_;
    const Launch& launch = sources.launch;
    const Run& run = sources.run;
    ResultFacts facts;
    facts.request = &launch.request;
    facts.lap_times = run.tally().lap_times();
    // Without a track there is no best lap, told by -1.
    facts.best_lap = run.track() ? run.track()->best_lap_time() : -1;
    facts.has_field = run.field() != nullptr;
    // Counts the opponents alone; the players are not in it.
    facts.opponents = run.field() ? run.field()->opponents().count() : 0;
    facts.second_player = run.has_second();
    facts.finished = run.finished();
    facts.finish_position = run.finish_position();
    facts.forced_place = launch.plan.place;
    facts.laps = run.terms().laps;
    // Condition and starting odometer are filled in together or not at all. They need a run that
    // carries condition and a player vehicle that has facts; otherwise both keep their defaults.
    if (sources.condition.carries_condition() && run.player_vehicle() &&
        run.player_vehicle()->facts()) {
        facts.condition = sources.condition.live(run.player_vehicle());
        facts.start_odometer = condition_start_;
    }
    if (run.field()) {
        for (const race::RaceField::Standing& standing : run.field()->standings()) {
            // Car numbers in the order of the standings, so the index in the list is the place
            // less one.
            facts.standing_cars.push_back(standing.car);
        }
    }
    facts.in_prerace = sources.quick_menus.prerace_mode();
    facts.prize_queued = prize_queued_;
    facts.record_set = record_set_;
    facts.demonstration = sources.mode.attract_demo();
    facts.ended_by_start = ended_by_start_;
    facts.machine_test = launch.go_timing;
    facts.machine_value = sources.solo.machine_test_time();
    facts.machine_kind = launch.machine_test_kind;
    facts.exit_was_finish = exit_was_finish_;
    facts.top_speed = run.tally().top_speed();
    facts.dirt = sources.upkeep.dirt();
    // Comes last, so that the solo run's part is added to facts that are otherwise complete.
    sources.solo.add_facts(facts, run, launch, sources.setup.database);
    return facts;
}

void LatchedResult::take(const std::optional<std::vector<race::ResultRow>>& kept_rows) {
    const ResultSources& sources = sources_;
    const RunMode& mode = sources.mode;
    const Launch& launch = sources.launch;
    // An attract demonstration or a preview of a recording is only watched: it has no result of
    // its own to keep.
    const bool demonstration = mode.demo_playing() || mode.attract_demo();
    // The latch's own flag is part of the question, so a result already kept is not replaced by a
    // later call.
    if (!may_latch(mode.replay_playing(), demonstration, mode.preview_running(), latch_.latched)) {
        return;
    }
    // One set of facts serves both the result and its log entry, which therefore describe the same
    // moment.
    const ResultFacts made = facts();
    latch_.result = build_result(made);
    latch_.latched = true;
    log_result(made, latch_.result);
    // Only a run with a field gets rows; after a solo run `rows_` stays empty as `begin_run` left
    // it.
    if (sources.run.field()) {
        const LatchListFacts list{launch.from_menu, launch.request.round, launch.request.action,
                                  launch.plan.zvq};
        const ResultRowsSource source = result_source(launch, sources.setup, sources.run);
        rows_ = race::result_menu_list(latch_list_kind(list), sources.run.finished(),
                                       result_menu_rows(source), kept_rows);
    }
    log_message(LogLevel::info, "Race: result latched: finished %d position %d",
                latch_.result.finished ? 1 : 0, latch_.result.position);
    // A finished career race or a licence medal is saved at once, before the menus book it. A
    // quick race plays outside the career, whose save it leaves as it was.
    if (!launch.from_menu || launch.request.quick_run) {
        return;
    }
    game::save_race_run(latch_.result, sources.setup.course_name);
    // A negative medal means none, so 0 already counts as one. The licence is saved in addition to
    // the run above, not in its place.
    if (latch_.result.medal >= 0) {
        game::save_license_run(latch_.result.code, latch_.result.medal, latch_.result.time);
    }
}

void LatchedResult::post() const {
    // A latched result was logged when it was latched; the fresh one taken beside it only brings
    // what may have changed since, and is not the one that goes.
    const ResultFacts made = facts();
    const menu::flow::GameResult fresh = build_result(made);
    // Without a latched result nothing has been logged for this run yet, so the fresh one is
    // logged here.
    if (!latch_.latched) {
        log_result(made, fresh);
    }
    menu::flow::post_game_result(latch_.for_leave(fresh));
}

bool LatchedResult::record() {
    const ResultSources& sources = sources_;
    const Launch& launch = sources.launch;
    const RaceSetup& setup = sources.setup;
    const RecordsKeyFacts keys = records_key_facts(launch, sources.run, setup.course_name);
    CareerRecordFacts facts;
    facts.career_run = keys.career_run;
    facts.stored_already = records_stored_;
    // A replay or a demonstration is reported as playback, to tell it from a run that was driven.
    facts.playback = sources.mode.replay_playing() || sources.mode.attract_demo();
    facts.key = records_key(keys);
    facts.course = setup.course_name;
    facts.car = setup.player_setup.label;
    facts.presented_medal = sources.solo.presented_medal();
    // `this->` is needed because the local `facts`, which describes the record, hides the method
    // that describes the result.
    const CareerRecord record = career_record(this->facts(), facts);
    // Leaves both flags as they are, so a later call in the same run can still store a record.
    if (record.list == CareerRecord::List::none) {
        return false;
    }
    const std::int32_t entry = store_career_record(record);
    // Both flags are set even when the list made no entry: the attempt is what counts, and
    // `records_stored_` goes into the next call's facts as stored already. Whether an entry was
    // made is told by the return value alone, where index 0 is a valid entry.
    record_set_ = true;
    records_stored_ = true;
    return entry >= 0;
}

// Does not touch the two result clocks, which `start_results` sets.
void LatchedResult::begin_run(std::uint32_t odometer) {
    latch_ = {};
    rows_.reset();
    // The reading at the start, which `facts` reports beside the live condition so that the
    // distance of this run can be told.
    condition_start_ = odometer;
    prize_queued_ = false;
    record_set_ = false;
    records_stored_ = false;
    top3_pending_ = false;
    exit_was_finish_ = false;
    ended_by_start_ = false;
}

void LatchedResult::start_results() {
    // The usual delay. `exit_as_finish` replaces it, so it has to be called after this method or
    // its delay is lost.
    finish_overlay_delay_ = 5.0;
    all_finished_at_ = -1;
}

void LatchedResult::exit_as_finish(double overlay_delay) {
    exit_was_finish_ = true;
    finish_overlay_delay_ = overlay_delay;
}

bool LatchedResult::results_over(const Launch& launch, const Run& run, const SoloRuns& solo,
                                 race::ResultPanelFlow& pages, bool confirm) {
    const race::RaceField* field = run.field();
    if (!field) {
        return solo_results_over(launch, run, solo, confirm);
    }
    const std::vector<race::RaceField::Standing>& standings = field->standings();
    const bool everyone = std::ranges::all_of(standings, &race::RaceField::Standing::finished);
    // Keeps the first moment at which all had finished; later calls leave it alone. Only the split
    // screen's test below reads it.
    if (everyone && all_finished_at_ < 0) {
        all_finished_at_ = run.tally().after_finish_time();
    }
    if (!launch.split_screen) {
        return pages.update(run.tally().after_finish_time(), standings.size(), everyone, confirm);
    }
    // The opponents, player one and, if there is one, player two: five opponents and two players
    // make 7.
    const std::int32_t cars = field->opponents().count() + 1 + (run.has_second() ? 1 : 0);
    return split_results_over(run.tally().after_finish_time(), cars, everyone, all_finished_at_,
                              confirm);
}

bool LatchedResult::solo_results_over(const Launch& launch, const Run& run, const SoloRuns& solo,
                                      bool confirm) const {
    // A run that left the course ends like a licence test that was failed.
    const bool licence_style = run.finished() && run.finish_position() == 0;
    // An ordinary solo run only waits for its overlay delay, 5 s unless a pause exit set another.
    // A licence test, or a finished run with position 0, goes on to the medal presentation's
    // timing.
    if (launch.license_event.empty() && !licence_style) {
        return race_screen::solo_results_over(run.tally().after_finish_time(),
                                              finish_overlay_delay_, confirm);
    }
    const std::int32_t medal = solo.presented_medal();
    // True here only for a run that came in by its position 0, without a licence event. Together
    // with the medal it decides how long the presentation lasts and from when it can be skipped.
    const bool no_event = launch.license_event.empty();
    return licence_results_over(
        run.tally().after_finish_time(), race::LicenseResultOverlay::end_frame(medal, no_event),
        race::LicenseResultOverlay::skippable_from(medal, no_event), confirm);
}

// Brings back only the latch, the rows and the starting odometer. The prize and record flags are
// not part of `Held` and stay as the run in between left them.
void LatchedResult::restore(Held held) {
    latch_ = std::move(held.latch);
    rows_ = std::move(held.rows);
    condition_start_ = held.condition_start;
}

}  // namespace trov::race_screen
