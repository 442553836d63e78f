// The end of a solo run: a time trial, a licence test or a machine test, read from its exact race,
// and the licence test's result.

#include <algorithm>

#include "core/log.h"
#include "data/car_database.h"
#include "race/screen/race_screen.h"
#include "race/screen/replays/licence_runs.h"
#include "race/screen/results/finish_rank.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"
#include "sim/race/exact_race.h"
#include "sim/race/flow/race_flow.h"

namespace trov::race_screen {
namespace {

using sim::exact::Conductor;
using Event = sim::exact::RaceEvent;

bool any_event(const sim::exact::ExactRace& race, Event::Kind kind) {
    return std::ranges::any_of(race.events,
                               [kind](const Event& event) { return event.kind == kind; });
}

/// The player car's result: its best lap, which is the whole run of a one-lap test, else the
/// field's finish.
double result_seconds(const sim::exact::ExactRace& race, double finish) {
    const std::uint32_t best = race.cars.empty() ? sim::exact::kNoTime : race.cars.front().best_lap;
    return best != sim::exact::kNoTime && best != 0 ? best / 1000.0 : finish;
}

}  // namespace

void RaceScreen::begin_license() {
    medal_times = {};
    license_run = {};
    const data::Event* event =
        launch.license_event.empty() ? nullptr : database.event(launch.license_event);
    if (event == nullptr) {
        return;
    }
    medal_times = race::license_times(*event);
    const bool flying = run.start_kind == 3 && run.start_speed > 0;
    license_run = licence_run_for(*event, flying);
}

void RaceScreen::take_solo_result() {
    race::RaceField* field = run.solo_field.get();
    if (run.field || !field || run.finished || !mode.live() || field->player_finish() < 0) {
        return;
    }
    const sim::exact::ExactRace* race = race::exact_race_of(*field);
    if (!race) {
        return;
    }
    const double t = result_seconds(*race, field->player_finish());
    const bool licence = !launch.license_event.empty();
    switch (race->mode) {
    case Conductor::time_trial:
        run.finished = true;
        if (any_event(*race, Event::Kind::left_course)) {
            log_message(LogLevel::info, "Time trial (exact): FAIL (out of the course) at %.2f s",
                        run.race_clock);
            if (licence) {
                license_end(race::LicenseRun::State::failed, -1, -1, "out of the course");
            } else {
                run.finish_position = 0;
            }
            return;
        }
        run.track->lap_freeze();
        log_message(LogLevel::info, "Time trial (exact): %.3f s", t);
        if (licence) {
            license_end(race::LicenseRun::State::finished, t, race::license_medal(medal_times, t),
                        "");
        } else {
            run.finish_position = 1;
            rank_finish(t, false);
        }
        return;
    case Conductor::licence:
    case Conductor::licence_pace_car: {
        const race::LicenseRun outcome =
            race::license_outcome(race->flow.result_grade, race->flow.result_time,
                                  any_event(*race, Event::Kind::licence_failed), t);
        license_end(outcome.state, outcome.time, outcome.medal, outcome.reason);
        return;
    }
    case Conductor::machine_test:
        run.finished = true;
        run.finish_position = 1;
        run.track->lap_freeze();
        run.top_speed = field->player().state().speed_kmh;
        if (launch.go_timing && timed_kind(launch.machine_test_kind)) {
            machine_test_time = t;
            log_message(LogLevel::info, "Machine test (exact): %.3f s (top %.1f km/h)", t,
                        run.top_speed);
            rank_finish(t, false);
        } else {
            log_message(LogLevel::info, "Machine test (exact): top speed %.1f km/h", run.top_speed);
            rank_finish(run.top_speed, true);
        }
        return;
    default:
        return;
    }
}

bool RaceScreen::timed_kind(std::int32_t kind) {
    return kind == 1 || kind == 2;
}

void RaceScreen::rank_finish(double value, bool speed) {
    FinishFacts facts;
    facts.value = value;
    facts.speed = speed;
    facts.licence = !launch.license_event.empty();
    facts.machine_test = launch.go_timing;
    facts.playback = !mode.live();
    facts.retry_lock = -2;
    facts.kind = run_kind();
    const FinishRank rank = race_screen::rank_finish(facts);
    record_place = rank.record_place;
    // A session record is the run's new best, which its ghost and its quick menu follow.
    if (rank.session_record) {
        lap_events.run_new_best = true;
    }
    retry_locked = retry_locked || rank.retry_locked;
}

void RaceScreen::license_end(race::LicenseRun::State state, double time, std::int32_t medal,
                             const std::string& reason) {
    license_run.state = state;
    license_run.time = state == race::LicenseRun::State::finished ? time : -1;
    license_run.medal = medal;
    license_run.reason = reason;
    const bool passed = state == race::LicenseRun::State::finished;
    run.finished = true;
    licence_end_time = run.race_clock;
    licence_fail_shown = !passed || medal < 0;
    run.finish_position = passed ? 1 : 0;
    log_licence_end(launch.license_event, license_run, medal);
    if (!passed) {
        return;
    }
    rank_finish(time, false);
    if (!mode.demo_playing && beats({medal, time}, best_licence)) {
        best_licence = LicenceBest{medal, time};
    }
    prize_medal = prize_medal_for(medal, launch.preset.prize);
}

}  // namespace trov::race_screen
