/*
 * Turns the state of a race into the two text lines of a rich presence, in two stages. First the
 * launch, setup, mode and run are copied into a plain value; then the text is built from that
 * value alone, so the wording touches no live object. The details line joins the run's kind and
 * the course, and the state line joins the car and, unless the run is only watched, its progress.
 * The kinds overlap and the first match wins, so the order of the tests decides the result.
 */
#include "race/screen/facts/race_presence.h"

#include <algorithm>
#include <optional>

#include "net/session/session.h"
#include "race/hud/events/hud_time.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/replays/demonstrations/licence_runs.h"
#include "race/track/race_track.h"
#include "text/codec.h"
#include "text/disc_jis_table.h"

namespace trov::race_screen {
namespace {

constexpr const char* kSeparator = " \u00B7 ";

/// What kind of run it is, and whether it is only watched, so that no lap or place is shown.
struct RunText {
    std::string text;
    bool watch = false;
};

// The separator goes in only when the line already holds text, so a state line without a car name
// starts directly with its lap. An empty piece would still bring a separator, which is why the
// course is tested before it is added.
void add_piece(std::string& line, const std::string& piece) {
    if (!line.empty()) {
        line += kSeparator;
    }
    line += piece;
}

/// The watched runs, which show neither lap nor place; none when the run is raced.
std::optional<RunText> watched_run_text(const RacePresenceFacts& facts) {
    // Tested ahead of the demonstrations, so a preview that also plays one keeps its own text.
    if (facts.career_preview) {
        return RunText{"VI Vedu preview", true};
    }
    if (facts.logger_run) {
        return RunText{"Analyzer", true};
    }
    if (facts.from_theater || facts.replay_playing) {
        return RunText{"Watching a replay", true};
    }
    if (facts.demo_playing) {
        return RunText{"Watching a demonstration", true};
    }
    return std::nullopt;
}

// Narrow cases stand before the wide ones that would also match: "go_free_run" driven alone from
// the menus has the "go_" prefix too, and would read as a race if the free run were tested later.
std::string raced_run_text(const RacePresenceFacts& facts) {
    const bool career_mode = facts.mode.starts_with("go_");
    if (facts.license_test) {
        return "License test " + facts.license_title;
    }
    if (facts.split_screen) {
        return "2P battle";
    }
    if (facts.mode == "go_machine_test") {
        return "Machine test";
    }
    // Round 0 means no championship. Round 2 with 5 rounds gives "round 2 of 5".
    if (facts.from_menu && facts.round > 0) {
        return "VI Vedu championship, round " + std::to_string(facts.round) + " of " +
               std::to_string(facts.rounds);
    }
    if (facts.quick_run) {
        return "Quick race";
    }
    if (solo_free_run(facts)) {
        return career_mode ? "VI Vedu free run" : "Free run";
    }
    if (facts.from_menu && career_mode) {
        return "VI Vedu race";
    }
    if (facts.mode == "time_trial") {
        return "Time trial";
    }
    if (facts.mode == "single_race") {
        return "Arcade race";
    }
    return facts.from_menu ? "Arcade" : "Time trial";
}

/// None for an attract demonstration that is not a preview: the menus behind it speak.
std::optional<RunText> run_text(const RacePresenceFacts& facts) {
    // Online comes before the attract and watched tests, so those flags can neither silence nor
    // rename an online race.
    if (facts.online_race) {
        return RunText{"Online battle", false};
    }
    if (facts.attract_demo && !facts.career_preview) {
        return std::nullopt;
    }
    if (auto watched = watched_run_text(facts)) {
        return watched;
    }
    return RunText{raced_run_text(facts), false};
}

std::string finish_text(const RacePresenceFacts& facts) {
    if (facts.has_field && facts.finish_position > 0) {
        return "Finished " + race::rank_ordinal(facts.finish_position);
    }
    return "Finished";
}

void add_progress(const RacePresenceFacts& facts, std::string& state) {
    if (facts.finished) {
        add_piece(state, finish_text(facts));
        return;
    }
    // The lap being driven is one more than the laps completed. Before the first lap begins it is
    // 0, and then neither lap nor place is shown.
    const std::int32_t lap = facts.lap_started ? facts.laps_completed + 1 : 0;
    if (lap < 1) {
        return;
    }
    if (facts.laps < 1) {
        add_piece(state, "Lap " + std::to_string(lap));
    } else {
        // Capped at the race's length: with 3 laps completed of 3 and the finish not yet flagged,
        // lap 4 still reads "Lap 3/3".
        add_piece(state, "Lap " + std::to_string(std::min(facts.laps, lap)) + "/" +
                             std::to_string(facts.laps));
    }
    // The player is not among the opponents, so 5 of them give "of 6".
    if (facts.has_field && facts.opponents >= 1) {
        add_piece(state, race::rank_ordinal(facts.position) + " of " +
                             std::to_string(facts.opponents + 1));
    }
}

}  // namespace

bool solo_free_run(const RacePresenceFacts& facts) {
    return facts.from_menu && !facts.has_field &&
           (facts.mode == "free_run" || facts.mode == "go_free_run");
}

bool race_presence(const RacePresenceFacts& facts, PresenceText& text) {
    if (facts.menu_backdrop) {
        return false;
    }
    // The text is written only after this test, so a false return leaves the caller's value as it
    // was.
    const std::optional<RunText> run = run_text(facts);
    if (!run) {
        return false;
    }
    text.details = run->text;
    if (!facts.course.empty()) {
        add_piece(text.details, facts.course);
    }
    text.state = facts.car;
    if (!run->watch && facts.has_track) {
        add_progress(facts, text.state);
    }
    // For other races the party fields keep what the caller passed in.
    if (facts.online_race) {
        text.party_size = facts.online_players;
        text.party_max = kOnlinePartyMax;
    }
    return true;
}

RacePresenceFacts presence_facts(const Launch& launch, const RaceSetup& setup, const RunMode& mode,
                                 const Run& run) {
    const menu::flow::GameRequest& request = launch.request;
    RacePresenceFacts facts;
    facts.menu_backdrop = mode.menu_backdrop();
    facts.attract_demo = mode.attract_demo();
    facts.career_preview = mode.career_preview();
    facts.online_race = launch.online_race;
    facts.logger_run = request.action == "logger";
    facts.from_theater = launch.from_theater;
    facts.replay_playing = mode.replay_playing();
    facts.demo_playing = mode.demo_playing();
    facts.license_test = !launch.license_event.empty();
    facts.license_title = facts.license_test ? license_title(launch.license_event) : "";
    facts.split_screen = launch.split_screen;
    facts.from_menu = launch.from_menu;
    facts.mode = request.action;
    facts.round = request.round;
    facts.rounds = request.rounds;
    facts.quick_run = request.quick_run;

    const text::JisTable* jis = text::jis_or_null(setup.jis);
    facts.course = text::game_text_for_ui(setup.course_label, jis);
    facts.car = text::game_text_for_ui(setup.player_setup.name, jis);

    facts.has_track = run.track() != nullptr;
    facts.has_field = run.field() != nullptr;
    facts.finished = run.finished();
    facts.finish_position = run.finish_position();
    facts.laps = run.terms().laps;
    // Without a track, `lap_started` keeps its false and no lap is shown; without a field, the
    // place and the opponents keep their zeros.
    if (run.track()) {
        facts.lap_started = run.track()->lap_started();
        facts.laps_completed = run.track()->laps_completed();
    }
    if (run.field()) {
        facts.position = run.field()->player_position();
        facts.opponents = run.field()->opponents().count();
    }
    if (facts.online_race) {
        facts.online_players = static_cast<std::int32_t>(net::online().roster().size());
    }
    return facts;
}

}  // namespace trov::race_screen
