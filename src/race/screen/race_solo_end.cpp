// The end of a solo run: a time trial, a licence test or a machine test, read from its exact race,
// and the licence test's result.

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "core/ee/float.h"
#include "core/log.h"
#include "data/car_database.h"
#include "disc/vfs.h"
#include "race/screen/race_screen.h"
#include "race/screen/replays/licence_runs.h"
#include "race/screen/results/finish_rank.h"
#include "race/track/race_track.h"
#include "render/prize_view.h"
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
/// field's finish; -1 for the no-time value.
double result_seconds(const sim::exact::ExactRace& race, double finish) {
    const std::uint32_t best = race.cars.empty() ? sim::exact::kNoTime : race.cars.front().best_lap;
    if (best == sim::exact::kNoTime) {
        return -1;
    }
    return best != 0 ? best / 1000.0 : finish;
}

/// The retry lock that a licence finish hands the ranking: the medal counted from 1, 0 without
/// one.
std::int32_t licence_retry_lock(std::int32_t medal) {
    return medal < 0 ? 0 : medal + 1;
}

constexpr float kKmhPerMetreASecond = 3.6f;

/// The free practice's warm-up message: after 3 s, for 3 s.
constexpr float kQualifyDelay = 3;
constexpr float kQualifySeconds = 3;

/// The race's five session bests: its four record sectors and its record lap.
std::array<std::uint32_t, 5> session_bests_of(const sim::exact::ExactRace& race) {
    std::array<std::uint32_t, 5> bests{};
    std::copy_n(race.flow.record_sectors.begin(), 4, bests.begin());
    bests[4] = race.flow.record_lap;
    return bests;
}

/// The player car's fastest speed of the run as the simulation measured it, in km/h: a top-speed
/// test ends past its fastest point, often in a bend, so the speed at the end would undersell it.
float measured_top_speed_kmh(const sim::exact::ExactRace& race) {
    if (race.cars.empty()) {
        return 0;
    }
    return ee::to_host(race.cars.front().max_speed) * kKmhPerMetreASecond;
}

/// A time trial or machine test ranks with no lock of its own.
constexpr std::int32_t kNoRetryLock = -2;

/// Ticks after the finish before the prize scene moves: a gold medal waits for its fanfare.
constexpr long kPrizeDelayTicks = 67;
constexpr long kGoldPrizeDelayTicks = 217;

}  // namespace

void RaceScreen::exact_solo_step() {
    race::RaceField* field = run.solo_field.get();
    const sim::exact::ExactRace* race = field ? race::exact_race_of(*field) : nullptr;
    if (!race) {
        return;
    }
    const double t = field->race_time();
    run.countdown = std::max(-t, 0.0);
    run.race_clock = std::max(t, 0.0);
    if (!mode.live()) {
        return;
    }
    run.session_best_times = session_bests_of(*race);
    if (race->mode == Conductor::free_practice) {
        announce_practice(*race);
    }
    take_solo_result(*race);
}

void RaceScreen::announce_practice(const sim::exact::ExactRace& race) {
    if (!qualify_announced) {
        qualify_announced = true;
        race::EventDisplay::Message message;
        message.text =
            race_text("RACEDISPLAY_ReadyQualify", "Qualifying starts after 1 warm-up lap", true);
        lap_events.event_displays[0].after(message, kQualifyDelay, kQualifySeconds);
    }
    for (const Event& event : race.events) {
        if (event.kind != Event::Kind::notice) {
            continue;
        }
        if (event.value == Event::kRunBegins && event.car == 0) {
            race_messages.push_back(
                race_text("RACEDISPLAY_StartQualify", "Start qualifying", true));
        } else if (event.value == Event::kUnderRecord) {
            announce_pole(event.car);
        }
    }
    // The player leaving the pits is a free practice's start signal.
    for (const sim::exact::PitEvent& event : race.flow_list) {
        if (event.kind == Event::kLeftPits && event.car == 0) {
            start_signal_pending = true;
        }
    }
}

/// A lap under the session's record puts its car on pole: car 0 is the player, car v opponent
/// v - 1.
void RaceScreen::announce_pole(std::int32_t car) {
    solo_icon_car = car - 1;
    const std::string name = car == 0
                                 ? player_setup.name
                                 : car_display_name(run.solo_field->opponent_label(car - 1), false);
    std::string text = race_text("RACEDISPLAY_PolePosition", "%s in pole position", true);
    if (const std::size_t at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, name);
    }
    race_messages.push_back(text);
}

void RaceScreen::take_solo_result(const sim::exact::ExactRace& solo) {
    const sim::exact::ExactRace* race = &solo;
    race::RaceField* field = run.solo_field.get();
    if (run.finished || field->player_finish() < 0) {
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
                run.licence_style = true;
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
            rank_finish(t, false, kNoRetryLock);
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
        run.top_speed = measured_top_speed_kmh(*race);
        if (launch.go_timing && timed_kind(launch.machine_test_kind)) {
            machine_test_time = t;
            log_message(LogLevel::info, "Machine test (exact): %.3f s (top %.1f km/h)", t,
                        run.top_speed);
            rank_finish(t, false, kNoRetryLock);
        } else {
            log_message(LogLevel::info, "Machine test (exact): top speed %.1f km/h", run.top_speed);
            rank_finish(run.top_speed, true, kNoRetryLock);
        }
        return;
    default:
        return;
    }
}

bool RaceScreen::timed_kind(std::int32_t kind) {
    return kind == 1 || kind == 2;
}

void RaceScreen::rank_finish(double value, bool speed, std::int32_t retry_lock) {
    FinishFacts facts;
    facts.value = value;
    facts.speed = speed;
    facts.licence = !launch.license_event.empty();
    facts.machine_test = launch.go_timing;
    facts.playback = !mode.live();
    facts.failed = run.licence_style;
    const std::int64_t best_lap = lap_events.best_splits.best_lap();
    facts.session_best = best_lap >= 0 ? best_lap / 1000.0 : -1;
    facts.retry_lock = retry_lock;
    facts.kind = run_kind();
    const FinishRank rank = race_screen::rank_finish(facts);
    record_place = rank.record_place;
    // A session record is the run's new best, which its ghost and its quick menu follow.
    if (rank.session_record) {
        lap_events.run_new_best = true;
    }
    retry_locked = retry_locked || rank.retry_locked;
    if (rank.lap_done) {
        lap_events.best_splits.lap_done(std::llround(value * 1000));
    }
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
    rank_finish(time, false, licence_retry_lock(medal));
    if (!mode.demo_playing && beats({medal, time}, best_licence)) {
        best_licence = LicenceBest{medal, time};
    }
    load_prize_scene(medal);
}

void RaceScreen::load_prize_scene(std::int32_t medal) {
    const std::int32_t shown = launch.preset.prize;
    prize_medal = prize_medal_for(medal, shown);
    prize_view.reset();
    if ((medal < 0 && shown < 0) || !app_ || !app_->gpu || !app_->vfs) {
        return;
    }
    const char* path = prize_scene_path(prize_medal);
    const std::optional<Bytes> bytes = app_->vfs->read(path);
    if (!bytes) {
        return;
    }
    prize_view = std::make_unique<render::PrizeView>(*app_->gpu);
    if (!prize_view->load(*bytes, path)) {
        prize_view.reset();
    }
}

/// What the result needs of a solo run's end: whether it failed, and a licence test's outcome.
void RaceScreen::solo_facts(ResultFacts& facts) const {
    facts.solo_failed = run.licence_style;
    facts.licence = !launch.license_event.empty();
    if (!facts.licence) {
        return;
    }
    if (database.event(launch.license_event) != nullptr) {
        facts.licence_times = medal_times;
    }
    facts.licence_passed = license_run.state == race::LicenseRun::State::finished;
    facts.licence_time = license_run.time;
    facts.licence_failure = license_run.reason;
    if (best_licence) {
        facts.best_licence = std::pair(best_licence->medal, best_licence->time);
    }
}

void RaceScreen::tick_prize_scene(double t) {
    if (!run.finished || !prize_view) {
        return;
    }
    const long delay = prize_medal == 0 ? kGoldPrizeDelayTicks : kPrizeDelayTicks;
    if (std::lround(run.after_finish_time * 60) >= delay) {
        prize_view->tick(t);
    }
}

}  // namespace trov::race_screen
