/*
 * Reads the simulated race behind a solo run and turns it into news for the caller: practice
 * announcements, the finish, new records, and a licence test's medal. step is the entry point; it
 * fills one SoloNews, and take_result picks the ending by the simulation's mode, with completed
 * runs going on to rank_finish. begin_licence has to come before a licence test ends, because the
 * medals are judged by the times it loads. The outcome stays in license_run_, record_place_,
 * prize_medal_ and prize_view_, from which the result is drawn and reported later. Machine tests
 * also track the marks they cross, through reset_machine_test and tick_machine_test.
 */
#include "race/screen/runs/solo_runs.h"

#include <algorithm>
#include <cmath>

#include "core/ee/float.h"
#include "core/log/log.h"
#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/results/finish_rank.h"
#include "race/screen/runs/lap_events.h"
#include "race/screen/runs/race_facts.h"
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
    // The best lap is in milliseconds and has two special values: kNoTime gives -1, and 0 means
    // that no lap was set, so the finish is used. A lap of 83456 gives 83.456 s. A race without
    // cars counts as having no time.
    const std::uint32_t best = race.cars.empty() ? sim::exact::kNoTime : race.cars.front().best_lap;
    if (best == sim::exact::kNoTime) {
        return -1;
    }
    return best != 0 ? best / 1000.0 : finish;
}

/// The retry lock that a licence finish hands the ranking: the medal counted from 1, 0 without
/// one.
std::int32_t licence_retry_lock(std::int32_t medal) {
    // Gold, which is medal 0, gives 1, and a run without a medal (-1) gives 0.
    return medal < 0 ? 0 : medal + 1;
}

// One metre a second is 3600 metres an hour, which is 3.6 km/h.
constexpr float kKmhPerMetreASecond = 3.6f;

/// The race's five session bests: its four record sectors and its record lap.
std::array<std::uint32_t, 5> session_bests_of(const sim::exact::ExactRace& race) {
    // The order is fixed: slots 0 to 3 hold the sectors and slot 4 the lap.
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
    // The simulation keeps the speed in its own float format, so it is converted before the
    // scaling: 50 m/s becomes 180 km/h.
    return ee::to_host(race.cars.front().max_speed) * kKmhPerMetreASecond;
}

/// A time trial or machine test ranks with no lock of its own.
constexpr std::int32_t kNoRetryLock = -2;

/// Ticks after the finish before the prize scene moves: a gold medal waits for its fanfare.
constexpr long kPrizeDelayTicks = 67;
// At 60 ticks a second this is about 3.6 s, against about 1.1 s for the other medals.
constexpr long kGoldPrizeDelayTicks = 217;

}  // namespace

// Both are defaulted here, where render::PrizeView is a complete type, because the owning pointer
// in prize_view_ needs that to destroy the scene.
SoloRuns::SoloRuns() = default;
SoloRuns::~SoloRuns() = default;

SoloNews SoloRuns::step(const SoloRun& solo) {
    SoloNews news;
    const race::RaceField* field = solo.run.solo_field();
    const sim::exact::ExactRace* race = field ? race::exact_race_of(*field) : nullptr;
    // Without a simulated race, or while the mode is not live, the news stays empty, so a replay
    // cannot announce or rank anything again.
    if (!race || !solo.mode.live()) {
        return news;
    }
    news.session_bests = session_bests_of(*race);
    if (race->mode == Conductor::free_practice) {
        announce_practice(solo, *race, news);
    }
    take_result(solo, *race, news);
    return news;
}

void SoloRuns::announce_practice(const SoloRun& solo, const sim::exact::ExactRace& race,
                                 SoloNews& news) {
    // The notice is given once for each practice; start_practice clears the flag.
    if (!qualify_announced_) {
        qualify_announced_ = true;
        race::EventDisplay::Message message;
        message.text =
            solo.text("RACEDISPLAY_ReadyQualify", "Qualifying starts after 1 warm-up lap");
        news.qualify_notice = message;
    }
    for (const Event& event : race.events) {
        if (event.kind != Event::Kind::notice) {
            continue;
        }
        // The start of a qualifying run is announced for the player alone, but a lap under the
        // record for whichever car drove it.
        if (event.value == Event::kRunBegins && event.car == 0) {
            news.messages.push_back(solo.text("RACEDISPLAY_StartQualify", "Start qualifying"));
        } else if (event.value == Event::kUnderRecord) {
            announce_pole(solo, event.car, news);
        }
    }
    // The player leaving the pits is a free practice's start signal.
    for (const sim::exact::PitEvent& event : race.flow_list) {
        if (event.kind == Event::kLeftPits && event.car == 0) {
            news.start_signal = true;
        }
    }
}

/// A lap under the session's record puts its car on pole: car 0 is the player, car v opponent
/// v - 1.
void SoloRuns::announce_pole(const SoloRun& solo, std::int32_t car, SoloNews& news) {
    solo_icon_car_ = car - 1;
    const std::string name = car == 0
                                 ? solo.player_name
                                 : solo.car_name(solo.run.solo_field()->opponents().label(car - 1));
    // The name is put in by search and not through a printf format, so a text without the
    // placeholder is shown as it stands and a percent sign in a name does no harm.
    std::string text = solo.text("RACEDISPLAY_PolePosition", "%s in pole position");
    if (const std::size_t at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, name);
    }
    news.messages.push_back(text);
}

void SoloRuns::take_result(const SoloRun& solo, const sim::exact::ExactRace& solo_race,
                           SoloNews& news) {
    const Run& run = solo.run;
    const sim::exact::ExactRace* race = &solo_race;
    const race::RaceField* field = run.solo_field();
    // A negative finish means that the player is still driving. Once the run counts as finished,
    // later steps stop here, which keeps one result from being ranked twice.
    if (run.finished() || field->player_finish() < 0) {
        return;
    }
    const double t = result_seconds(*race, field->player_finish());
    switch (race->mode) {
    case Conductor::time_trial:
        end_time_trial(solo, *race, t, news);
        return;
    case Conductor::licence:
    case Conductor::licence_pace_car: {
        const race::LicenseRun outcome =
            race::license_result(medal_times_, race->flow.result_grade, race->flow.result_time,
                                 any_event(*race, Event::Kind::licence_failed), t);
        license_end(solo, outcome.state, outcome.time, outcome.medal, outcome.reason, news);
        return;
    }
    case Conductor::machine_test:
        end_machine_test(solo, *race, t, news);
        return;
    // Modes without a result to rank, free practice among them, report no finish.
    default:
        return;
    }
}

void SoloRuns::end_time_trial(const SoloRun& solo, const sim::exact::ExactRace& race, double t,
                              SoloNews& news) {
    // The simulation's time trial mode also serves licence tests, so the launch decides whether
    // the end is judged by medals or ranked against records.
    const bool licence = !solo.launch.license_event.empty();
    // Leaving the course is tested before the time is used, so such a run is neither given a medal
    // nor ranked.
    if (any_event(race, Event::Kind::left_course)) {
        log_message(LogLevel::info, "Time trial (exact): FAIL (out of the course) at %.2f s",
                    solo.run.race_clock());
        if (licence) {
            license_end(solo, race::LicenseRun::State::failed, -1, -1, "out of the course", news);
        } else {
            news.finish = RunFinish{.place = 0, .off_course = true};
        }
        return;
    }
    log_message(LogLevel::info, "Time trial (exact): %.3f s", t);
    if (licence) {
        license_end(solo, race::LicenseRun::State::finished, t,
                    race::license_medal(medal_times_, t), "", news);
        // license_end replaces the whole finish, so the flag has to be set after it; set earlier,
        // it would be lost. The finish is known to exist here because license_end fills it in
        // every case.
        news.finish->freeze_lap = true;
    } else {
        news.finish = RunFinish{.place = 1, .freeze_lap = true};
        rank_finish(solo, t, false, kNoRetryLock, news);
    }
}

void SoloRuns::end_machine_test(const SoloRun& solo, const sim::exact::ExactRace& race, double t,
                                SoloNews& news) {
    const Launch& launch = solo.launch;
    const float top_speed = measured_top_speed_kmh(race);
    news.finish = RunFinish{.place = 1, .freeze_lap = true, .top_speed = top_speed};
    // A timed test ranks its seconds, where lower is better, and the others rank km/h. The flag
    // passed to rank_finish tells the two apart, so the value and the flag must change together.
    if (launch.go_timing && timed_kind(launch.machine_test_kind)) {
        machine_test_time_ = t;
        log_message(LogLevel::info, "Machine test (exact): %.3f s (top %.1f km/h)", t, top_speed);
        rank_finish(solo, t, false, kNoRetryLock, news);
    } else {
        log_message(LogLevel::info, "Machine test (exact): top speed %.1f km/h", top_speed);
        rank_finish(solo, top_speed, true, kNoRetryLock, news);
    }
}

// Gathers the facts for the comparison with the records and spreads its answer over the news and
// record_place_, which the result overlay shows later. The value is in seconds, or in km/h when
// speed is set.
void SoloRuns::rank_finish(const SoloRun& solo, double value, bool speed, std::int32_t retry_lock,
                           SoloNews& news) {
    const Launch& launch = solo.launch;
    const LapEvents& lap_events = solo.lap_events;
    FinishFacts facts;
    facts.value = value;
    facts.speed = speed;
    facts.licence = !launch.license_event.empty();
    // Licence tests are not compared with stored course records, so their lookup is skipped.
    if (!facts.licence) {
        facts.stored = stored_records(launch, solo.run, solo.course_name);
    }
    facts.machine_test = launch.go_timing;
    facts.playback = !solo.mode.live();
    facts.failed = solo.run.licence_style();
    const std::int64_t best_lap = lap_events.best_lap();
    // The session's best lap is kept in milliseconds, with a negative value for none: 83456
    // becomes 83.456, and none becomes -1.
    facts.session_best = best_lap >= 0 ? best_lap / 1000.0 : -1;
    facts.retry_lock = retry_lock;
    facts.kind = solo.kind;
    const FinishRank rank = race_screen::rank_finish(facts);
    record_place_ = rank.record_place;
    // A session record is the run's new best, which its ghost and its quick menu follow.
    if (rank.session_record) {
        news.new_best = true;
    }
    if (rank.lap_done) {
        // Rounds instead of cutting off, since a time such as 83.456 s may come out slightly below
        // 83456 after the multiplication and would lose a millisecond.
        news.lap_done_ms = std::llround(value * 1000);
    }
    // A lock that is already in the news stays, whatever this ranking says.
    news.retry_locked = rank.retry_locked || news.retry_locked;
}

// Every licence ending comes through here. A failure is recorded and logged but stops before the
// ranking, the best result and the prize scene.
void SoloRuns::license_end(const SoloRun& solo, race::LicenseRun::State state, double time,
                           std::int32_t medal, const std::string& reason, SoloNews& news) {
    license_run_.state = state;
    license_run_.time = state == race::LicenseRun::State::finished ? time : -1;
    license_run_.medal = medal;
    license_run_.reason = reason;
    // Passed means only that the run was finished: its medal may still be -1, and then the failure
    // display is shown although the finish has place 1.
    const bool passed = state == race::LicenseRun::State::finished;
    licence_end_time_ = solo.run.race_clock();
    licence_fail_shown_ = !passed || medal < 0;
    news.finish = RunFinish{.place = passed ? 1 : 0};
    log_licence_end(solo.launch.license_event, license_run_, medal);
    if (!passed) {
        return;
    }
    rank_finish(solo, time, false, licence_retry_lock(medal), news);
    // A demonstration's result does not count as the player's best.
    if (!solo.mode.demo_playing() && beats({medal, time}, best_licence_)) {
        best_licence_ = LicenceBest{medal, time};
    }
    load_prize_scene(solo, medal);
}

void SoloRuns::load_prize_scene(const SoloRun& solo, std::int32_t medal) {
    const std::int32_t shown = solo.launch.plan.prize;
    // The plan can ask for a prize by number, with a negative value for none, so a scene may be
    // loaded even when the run earned no medal.
    prize_medal_ = prize_medal_for(medal, shown);
    // The old scene goes first, so that each early return below leaves no scene. Drawing and
    // ticking both test for that.
    prize_view_.reset();
    if ((medal < 0 && shown < 0) || !solo.gpu || !solo.vfs) {
        return;
    }
    const char* path = prize_scene_path(prize_medal_);
    const std::optional<Bytes> bytes = solo.vfs->read(path);
    if (!bytes) {
        return;
    }
    prize_view_ = std::make_unique<render::PrizeView>(*solo.gpu);
    if (!prize_view_->load(*bytes, path)) {
        prize_view_.reset();
    }
}

// The licence fields are filled only for a licence test, and its medal times only when the
// database knows the event.
void SoloRuns::add_facts(ResultFacts& facts, const Run& run, const Launch& launch,
                         const data::CarDatabase& database) const {
    facts.solo_failed = run.licence_style();
    facts.licence = !launch.license_event.empty();
    if (!facts.licence) {
        return;
    }
    if (database.event(launch.license_event) != nullptr) {
        facts.licence_times = medal_times_;
    }
    facts.licence_passed = license_run_.state == race::LicenseRun::State::finished;
    facts.licence_time = license_run_.time;
    facts.licence_failure = license_run_.reason;
    if (best_licence_) {
        facts.best_licence = std::pair(best_licence_->medal, best_licence_->time);
    }
}

void SoloRuns::tick_prize_scene(const Run& run, double t) {
    if (!run.finished() || !prize_view_) {
        return;
    }
    const long delay = prize_medal_ == 0 ? kGoldPrizeDelayTicks : kPrizeDelayTicks;
    // Counts from the finish in 60ths of a second, so the scene stands still until the delay of
    // its medal has passed and moves on with each call after that.
    if (std::lround(run.tally().after_finish_time() * 60) >= delay) {
        prize_view_->tick(t);
    }
}

std::int32_t SoloRuns::presented_medal() const {
    // The state is tested first because a failed run leaves prize_medal_ as it was, and an earlier
    // medal could otherwise be presented.
    if (license_run_.state != race::LicenseRun::State::finished) {
        return -1;
    }
    return prize_medal_ < 0 ? -1 : prize_medal_;
}

void SoloRuns::begin_licence(const Launch& launch, const data::CarDatabase& database) {
    // Both are cleared before the event is looked up, so a launch without a licence event does not
    // inherit the medal times or result of the one before.
    medal_times_ = {};
    license_run_ = {};
    const data::Event* event =
        launch.license_event.empty() ? nullptr : database.event(launch.license_event);
    if (event == nullptr) {
        return;
    }
    medal_times_ = race::license_times(*event);
    license_run_ = licence_run_for(*event, flying_start(launch.event_start));
}

void SoloRuns::start_practice() {
    solo_icon_car_ = kNoIconCar;
    qualify_announced_ = false;
}

void SoloRuns::reset_machine_test(std::int32_t kind) {
    machine_marks_ = race::MachineTest{};
    machine_marks_.kind = kind;
    machine_crossings_.clear();
    // A negative distance means that there is no earlier sample; the next tick then only stores
    // its position and finds no crossing.
    machine_distance_ = -1;
}

// The crossings found here are read by the lap events of the next tick, which come before the
// solo run's step moves the car and its clock.
void SoloRuns::tick_machine_test(const Run& run, const Launch& launch, const RunMode& mode,
                                 bool finished_before) {
    if (!launch.go_timing) {
        return;
    }
    const double distance_before = machine_distance_;
    const double clock_before = machine_clock_;
    // The new samples are stored before the early returns below, so that the first tick that
    // counts measures from the tick just before it and not from an old position.
    machine_distance_ = run.track()->race_distance();
    machine_clock_ = run.race_clock();
    machine_crossings_.clear();
    if (run.time_to_start() > 0 || distance_before < 0) {
        return;
    }
    // Uses the finished state from before this tick, so the tick that ends the run can still
    // report its last mark. A replay looks for crossings too, although nobody is driving.
    const bool driving = !finished_before && !mode.demo_playing() && !mode.menu_backdrop();
    if (!driving && !mode.replay_playing()) {
        return;
    }
    // Both ends of the tick are passed, since a car rarely stands exactly on a mark: a move from
    // 399 to 401 has passed a mark at 400.
    machine_crossings_ = machine_marks_.update(distance_before, machine_distance_,
                                               run.track()->length(), clock_before, machine_clock_);
    for (const race::MachineTest::Crossing& crossing : machine_crossings_) {
        log_message(LogLevel::info, "Race: machine test %s %d at %.3f s",
                    crossing.finish ? "finish" : "split", crossing.mark,
                    static_cast<double>(crossing.ms) / 1000);
    }
}

}  // namespace trov::race_screen
