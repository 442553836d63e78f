/*
 * Gathers what other parts of the race need to know about a run into plain structs, read from the
 * launch, the mode and the run at the moment of the call. The functions keep no state, so facts
 * gathered earlier do not follow a run that has moved on and must be asked for again.
 * Classification is left to run_kind_of(), replay_kind_of(), hud_run_of() and records_key(), which
 * are handed only the gathered facts.
 */
#include "race/screen/runs/race_facts.h"

#include "disc/release/region.h"
#include "disc/vfs.h"
#include "game/career/events/career_codes.h"
#include "game/career/zv_mode.h"
#include "menu/career/zv_mode_session.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/replays/playback.h"
#include "race/screen/replays/recording/run_recording.h"
#include "race/screen/results/records/records.h"
#include "race/screen/runs/hud_feed.h"
#include "race/track/race_track.h"
#include "text/disc_jis_table.h"

namespace trov::race_screen {
namespace {

/// A finish ranks among a list's first dozen.
constexpr std::size_t kStoredRecords = 12;

}  // namespace

RunFacts run_facts(const Launch& launch, const RunMode& mode, const Run& run) {
    RunFacts facts;
    facts.online = launch.online_race;
    // A career preview counts as a demonstration here, while pause_run() fills its field of the
    // same name from attract_demo() alone.
    facts.attract_demo = mode.attract_demo() || mode.career_preview();
    facts.from_theater = launch.from_theater;
    facts.free_session = run.terms().free_session;
    facts.split_screen = launch.split_screen;
    // A non-empty event name is what marks a licence test. The other gatherers use the same test,
    // and they must agree or one run would be treated as two kinds.
    facts.licence = !launch.license_event.empty();
    facts.go_timing = launch.go_timing;
    facts.has_field = run.field() != nullptr;
    facts.laps = run.terms().laps;
    facts.from_menu = launch.from_menu;
    facts.championship_round = launch.request.round;
    facts.mode = launch.request.action;
    facts.preset_prerace = launch.plan.prerace;
    facts.preset_zvq = launch.plan.zvq;
    return facts;
}

// Goes through run_facts(), as ghost_run() does, so the run's kind and the ghosts rest on the same
// facts.
race::RunKind run_kind(const Launch& launch, const RunMode& mode, const Run& run) {
    return run_kind_of(run_facts(launch, mode, run));
}

GhostRun ghost_run(const Launch& launch, const RunMode& mode, const Run& run) {
    return {run_facts(launch, mode, run), mode, launch, run};
}

race::ReplayKind replay_kind(const Launch& launch, const Run& run) {
    return replay_kind_of({.online = launch.online_race,
                           .two_player = launch.split_screen,
                           .licence = !launch.license_event.empty(),
                           .from_menu = launch.from_menu,
                           .has_opponents = run.field() != nullptr,
                           .free_run = run.terms().free_session,
                           .mode = launch.request.action});
}

race::HudRun hud_run(const Launch& launch, const Run& run) {
    const HudRunFacts facts{.split_screen = launch.split_screen,
                            .go_timing = launch.go_timing,
                            .machine_test_kind = launch.machine_test_kind,
                            .licence = !launch.license_event.empty(),
                            .free_session = run.terms().free_session,
                            .has_field = run.field() != nullptr,
                            .from_menu = launch.from_menu,
                            .mode = launch.request.action};
    return hud_run_of(facts);
}

race::RunOutcome run_outcome(const Run& run) {
    race::RunOutcome outcome;
    // A licence-style run does not count as finished here, even when the run itself says it is.
    outcome.finished = run.finished() && !run.licence_style();
    // Places count from 0, so finish position 1 gives 0 and position 3 gives 2. No place is -1,
    // when the run is unfinished or had no field to rank in.
    outcome.place = run.finished() && run.field() ? run.finish_position() - 1 : -1;
    return outcome;
}

// A null `vfs` gives false; the pointer is tested before region() is read through it.
bool vexlin_menus(const Launch& launch, const Vfs* vfs) {
    return launch.from_menu && !launch.request.quick_run && vfs &&
           vfs->region().game == GameKind::vexlin;
}

PauseRun pause_run(const Launch& launch, const RunMode& mode, const Run& run,
                   const Playback& playback, const CaptureOffer& offer) {
    PauseRun paused;
    paused.replay_playing = mode.replay_playing();
    paused.replay_at_end = playback.playing() && playback.at_end();
    paused.demo_playing = mode.demo_playing();
    paused.preview_running = mode.preview_running();
    paused.licence = !launch.license_event.empty();
    paused.from_menu = launch.from_menu;
    paused.mode = launch.request.action;
    paused.has_field = run.field() != nullptr;
    paused.split_screen = launch.split_screen;
    paused.free_session = run.terms().free_session;
    paused.laps = run.terms().laps;
    paused.online_race = launch.online_race;
    paused.from_theater = launch.from_theater;
    paused.attract_demo = mode.attract_demo();
    paused.logger_run = launch.from_menu && launch.request.action == "logger";
    paused.photo_allowed = offer.photo_allowed;
    paused.super_sampled_available = offer.super_sampled_available;
    paused.replay_picture = offer.replay_picture;
    return paused;
}

QuickMenuRun quick_menu_run(const Launch& launch, const Run& run, const Vfs* vfs) {
    QuickMenuRun layout;
    layout.vexlin_menus = vexlin_menus(launch, vfs);
    layout.licence = !launch.license_event.empty();
    layout.licence_lead = launch.request.lead_car;
    layout.split_screen = launch.split_screen;
    layout.from_menu = launch.from_menu;
    layout.quick_race = launch.request.quick_run;
    layout.has_field = run.field() != nullptr;
    layout.career_preset = launch.plan.zvq;
    layout.mode = launch.request.action;
    // A menu's race carries its code in the request, and any other launch uses its time trial
    // event. records_key_facts() chooses the same way, so the menu pages and the record list go by
    // one event.
    layout.event_code = launch.from_menu ? launch.request.code : launch.time_trial_event;
    layout.laps = run.terms().laps;
    layout.championship_round = launch.request.round;
    return layout;
}

RecordsKeyFacts records_key_facts(const Launch& launch, const Run& run,
                                  const std::string& course_name) {
    RecordsKeyFacts facts;
    facts.career_run = launch.from_menu && !launch.request.quick_run;
    facts.licence = !launch.license_event.empty();
    facts.licence_event = launch.license_event;
    facts.mode = launch.request.action;
    facts.event_code = launch.from_menu ? launch.request.code : launch.time_trial_event;
    facts.has_field = run.field() != nullptr;
    facts.course = course_name;
    // The event code and the course name are each looked up as a time trial, and both results are
    // handed on; the choice between them is not made here.
    facts.event_trial = game::time_trial_index(facts.event_code);
    facts.course_trial = game::time_trial_index(course_name);
    return facts;
}

// An empty optional means there is no list to read, for want of a key or a career session. An
// empty vector means the list was read and held nothing, so callers must tell the two apart.
std::optional<std::vector<double>> stored_records(const Launch& launch, const Run& run,
                                                  const std::string& course_name) {
    const std::string key = records_key(records_key_facts(launch, run, course_name));
    const game::ZvModeSession* session = game::zv_mode_session();
    if (key.empty() || !session) {
        return std::nullopt;
    }
    std::vector<double> values;
    // Keeps the ranking's order and asks for no more than 12 entries: a list of 20 gives its top
    // 12, a list of 3 gives all 3.
    for (const game::RankEntry& entry : session->mode.records.ranking_top(key, kStoredRecords)) {
        values.push_back(entry.time);
    }
    return values;
}

ResultRowsSource result_source(const Launch& launch, const RaceSetup& setup, const Run& run) {
    ResultRowsSource source;
    source.field = run.field();
    // An address into `setup`, not a copy, so the setup must outlive the source.
    source.database = &setup.database;
    source.player_label = setup.player_setup.label;
    source.player_name = setup.player_setup.name;
    source.second_label = launch.plan.car2;
    source.two_player = launch.split_screen;
    // Without a track there is no lap time to read, and -1 stands for that.
    source.best_lap = run.track() ? run.track()->best_lap_time() : -1;
    source.online_names = run.online_names().names;
    source.online_own_name = run.online_names().own_name;
    source.jis = text::jis_or_null(setup.jis);
    return source;
}

}  // namespace trov::race_screen
