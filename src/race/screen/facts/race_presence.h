#pragma once

#include <cstdint>
#include <string>

#include "app/screen.h"

namespace trov::race_screen {

class Launch;
class Run;
struct RaceSetup;
class RunMode;

/// What the rich presence of a race is made from: the run's kind, its request, the course and car
/// as interface texts, and where the player stands. A plain value that the race screen fills.
struct RacePresenceFacts {
    bool menu_backdrop = false;
    bool attract_demo = false;
    bool career_preview = false;
    bool online_race = false;
    bool logger_run = false;
    bool from_theater = false;
    bool replay_playing = false;
    bool demo_playing = false;
    bool license_test = false;
    std::string license_title;  ///< of the licence test, when it is one
    bool split_screen = false;
    bool from_menu = false;
    std::string mode;        ///< the request's action: "single_race", "go_free_run", ...
    std::int32_t round = 0;  ///< of a championship, from 1
    std::int32_t rounds = 0;
    bool quick_run = false;

    std::string course;  ///< empty when the course has no label
    std::string car;

    bool has_track = false;
    bool has_field = false;  ///< the run races a field, rather than the player alone
    bool finished = false;
    std::int32_t finish_position = 0;  ///< from 1; 0 when unknown
    std::int32_t laps = 0;             ///< below 1 when the run counts none
    bool lap_started = false;          ///< the player's first lap has begun
    std::int32_t laps_completed = 0;
    std::int32_t position = 0;        ///< the player's place in the field, from 1
    std::int32_t opponents = 0;       ///< cars in the field besides the player's
    std::int32_t online_players = 0;  ///< in the online session's roster
};

/// What the presence of the race reads of it now.
RacePresenceFacts presence_facts(const Launch& launch, const RaceSetup& setup, const RunMode& mode,
                                 const Run& run);

/// The most players an online party holds.
inline constexpr int kOnlinePartyMax = 16;

/// A run that the player drives alone from the menus, with no laps to count.
bool solo_free_run(const RacePresenceFacts& facts);

/// Fills the details and state lines of a race. False leaves the presence to the screens below:
/// a race behind the menus, or an attract demonstration that is not a career preview.
bool race_presence(const RacePresenceFacts& facts, PresenceText& text);

}  // namespace trov::race_screen
