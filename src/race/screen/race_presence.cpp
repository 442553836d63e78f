/*
 * Turns the facts of a run into presence text: the details line names the run and course, the
 * state line the car, lap and place, and an online race adds its party. race_presence asks
 * run_text for the kind of run, where the first matching case wins, and calls add_progress only
 * when that run is not merely watched. Nothing is kept between calls, and a false result leaves
 * the caller's text untouched.
 */
#include "race/screen/race_presence.h"

#include <algorithm>
#include <optional>

#include "race/hud/events/hud_time.h"

namespace trov::race_screen {
namespace {

constexpr const char* kSeparator = " \u00B7 ";

/// What kind of run it is, and whether it is only watched, so that no lap or place is shown.
struct RunText {
    std::string text;
    bool watch = false;
};

// The separator goes in only after existing text, so an empty car name gives "Lap 2/5" with no
// leading dot. An empty piece would leave a trailing one, hence the caller's test of the course.
void add_piece(std::string& line, const std::string& piece) {
    if (!line.empty()) {
        line += kSeparator;
    }
    line += piece;
}

/// The watched runs, which show neither lap nor place; none when the run is raced.
std::optional<RunText> watched_run_text(const RacePresenceFacts& facts) {
    // Tested first, so a preview that also plays a demonstration is still named as a preview.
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

// Narrow cases stand before broad ones: "go_machine_test" also starts with "go_", and from the
// menu would otherwise read "VI Vedu race".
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
    // Round 0 or less means no championship and falls through to the names below.
    if (facts.from_menu && facts.round > 0) {
        return "VI Vedu championship, round " + std::to_string(facts.round) + " of " +
               std::to_string(facts.rounds);
    }
    if (facts.quick_run) {
        return "Quick race";
    }
    // A free run with a field does not match: from the menu, "go_free_run" then reads "VI Vedu
    // race" and "free_run" reads "Arcade".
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
    // Comes before the watched cases, so an online race keeps its lap and place even if a replay
    // flag is set.
    if (facts.online_race) {
        return RunText{"Online battle", false};
    }
    // Must precede the watched cases, or such a demonstration would be announced as one being
    // watched.
    if (facts.attract_demo && !facts.career_preview) {
        return std::nullopt;
    }
    if (auto watched = watched_run_text(facts)) {
        return watched;
    }
    return RunText{raced_run_text(facts), false};
}

std::string finish_text(const RacePresenceFacts& facts) {
    // Without a field or a place above 0 the rank is left out.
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
    // Laps count from 1 once the first has started; before that the value is 0 and neither lap nor
    // place is added.
    const std::int32_t lap = facts.lap_started ? facts.laps_completed + 1 : 0;
    if (lap < 1) {
        return;
    }
    if (facts.laps < 1) {
        add_piece(state, "Lap " + std::to_string(lap));
    } else {
        // Capped at the total: with 5 of 5 laps completed but the finish not yet flagged, lap 6
        // shows as "Lap 5/5". A total below 1 shows the lap alone.
        add_piece(state, "Lap " + std::to_string(std::min(facts.laps, lap)) + "/" +
                             std::to_string(facts.laps));
    }
    if (facts.has_field && facts.opponents >= 1) {
        // The player counts too, so 5 opponents give "of 6".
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
    // For other runs the party fields keep the values the caller passed in.
    if (facts.online_race) {
        text.party_size = facts.online_players;
        text.party_max = kOnlinePartyMax;
    }
    return true;
}

}  // namespace trov::race_screen
