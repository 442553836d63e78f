/*
 * Gathers the race's state into one plain struct of facts and hands it to `race_presence`, whose
 * answer goes back to the caller unchanged. The facts are built afresh on each call from the
 * launch, the mode and the run, so nothing is kept here between calls.
 */
#include "net/session/session.h"
#include "race/screen/race_presence.h"
#include "race/screen/race_screen.h"
#include "race/screen/replays/licence_runs.h"
#include "text/codec.h"

namespace trov::race_screen {

bool RaceScreen::presence(App&, PresenceText& text) {
    return race_presence(presence_facts(), text);
}

RacePresenceFacts RaceScreen::presence_facts() const {
    const menu::flow::GameRequest& request = launch.request;
    RacePresenceFacts facts;
    facts.menu_backdrop = mode.menu_backdrop;
    facts.attract_demo = mode.attract_demo;
    facts.career_preview = mode.career_preview;
    facts.online_race = launch.online_race;
    facts.logger_run = request.action == "logger";
    facts.from_theater = launch.from_theater;
    facts.replay_playing = mode.replay_playing;
    facts.demo_playing = mode.demo_playing;
    facts.license_test = !launch.license_event.empty();
    // The title is looked up only for a named event; any other race gets an empty one.
    facts.license_title = facts.license_test ? license_title(launch.license_event) : "";
    facts.split_screen = launch.split_screen;
    facts.from_menu = launch.from_menu;
    facts.mode = request.action;
    facts.round = request.round;
    facts.rounds = request.rounds;
    facts.quick_run = request.quick_run;

    facts.course = text::game_text_for_ui(course_label);
    facts.car = text::game_text_for_ui(player_setup.name);

    facts.has_track = run.track != nullptr;
    facts.has_field = run.field != nullptr;
    facts.finished = run.finished;
    facts.finish_position = run.finish_position;
    facts.laps = run.laps;
    // Lap facts are written only with a track, and position and opponents only with a field, so
    // `has_track` and `has_field` tell whether they were filled in.
    if (run.track) {
        facts.lap_started = run.track->lap_started();
        facts.laps_completed = run.track->laps_completed();
    }
    if (run.field) {
        facts.position = run.field->player_position();
        facts.opponents = run.field->opponents();
    }
    if (facts.online_race) {
        facts.online_players = static_cast<std::int32_t>(net::online().roster().size());
    }
    return facts;
}

}  // namespace trov::race_screen
