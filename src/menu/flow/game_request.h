#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/options/expert_rules.h"
#include "sim/spec/car_settings.h"
#include "sim/spec/engine_condition.h"

namespace trov {
class App;
}

// The road from the menus to a game and back. The handler and the mailbox are process-wide and
// belong to the main thread.

namespace trov::menu::flow {

/// A player's car, and how it is to be driven. A choice of -1 leaves it to the race.
struct RequestedCar {
    std::string car;
    std::string car_class;
    std::string model;  ///< In place of the car's own.
    std::string wheel;  ///< Empty for the stock wheels.
    int colour = 0;
    int transmission = -1;  ///< 0 automatic, 1 manual.
    int tyres = -1;         ///< 0 racing, 1 drift.
    int assist_level = -1;  ///< 0 both aids, 1 traction control only, 2 none.
    std::optional<data::PartIds> parts;
    std::optional<sim::CarSettings> setup;
};

/// What a menu asks of a game. The request itself describes the first player's car.
struct GameRequest : RequestedCar {
    enum class Kind { game = 0, movie = 2 };

    Kind kind = Kind::game;
    std::string action;          ///< Of the menu item that asked: "go_race", "time_trial", ...
    std::string code;            ///< Of the event.
    std::string record_code;     ///< Under which results are saved; for a demonstration, its name.
    int level = -1;              ///< The arcade's difficulty.
    std::string course;          ///< For a movie, its path.
    std::string page;            ///< The page, or the screen, that asked.
    int attract_time_limit = 0;  ///< Seconds; 0 for none.
    bool lead_car = false;       ///< A licence test is run behind one.
    bool quick_run = false;      ///< From outside the career, which records nothing of it.

    RequestedCar second;     ///< In split screen.
    bool part_flag = false;  ///< The car has a racing gearbox.
    bool has_condition = false;
    sim::EngineCondition condition;
    int garage_index = -1;

    std::vector<std::string> opponents;
    std::vector<int> opponent_colours;
    std::vector<std::string> opponent_names;  ///< The events whose drivers drive them.
    bool no_catch_up = false;
    /// A mod event's race lists its grid: its opponents start in their lineup's order, not by
    /// weight per power.
    bool mod_event_flag = false;
    /// A custom race's grid was set fastest first; the opponents already stand in start order.
    bool fastest_first = false;
    bool large_field = false;  ///< Up to 31 opponents instead of 5.
    int laps = 0;              ///< 0 keeps the event's own.
    int grid_position = -1;    ///< The player's; 0 is the pole.
    game::ExpertRules expert_rules;

    int round = 0;  ///< Of a championship, from 1.
    int rounds = 0;
    bool last_round = false;
    std::vector<int> points;        ///< So far: the player's, then each opponent's.
    std::vector<int> points_table;  ///< By finishing place.

    std::string replay_path;
    std::string second_replay;  ///< The logger's other track.
    int graph = 0;              ///< 1 opens the logger's graphs, 0 its replay.
    /// Where the logger starts, in metres into the lap; negative for the start of the lap.
    float start_distance = -1;
};

/// What a game answers. Times are in seconds; a figure of -1 was not measured.
struct GameResult {
    static constexpr int kNoMedal = -1;
    static constexpr int kNoLicenceTest = -2;

    std::string action;
    std::string code;
    std::string record_code;
    std::string course;
    bool finished = false;
    int position = 0;  ///< From 1; 0 when not finished.
    int cars = 0;
    double time = -1;
    double best_lap = -1;
    std::vector<double> laps;

    bool has_condition = false;
    int condition_count = 0;  ///< The odometer after the run.
    int distance = 0;         ///< What the run added to it.
    float condition_wear = 0;
    float condition_oil = 0;
    int garage_index = -1;

    std::vector<int> standings;   ///< Car indices in finishing order; the player is -1.
    std::vector<int> car_values;  ///< One for each opponent.
    double dirt = -1;
    double top_speed = -1;       ///< km/h
    bool skip_round = false;     ///< The championship does not count this round.
    bool started = true;         ///< False when the run never left its pre-race menu.
    int medal = kNoLicenceTest;  ///< 0 gold, 1 silver, 2 bronze.
    std::string failure;         ///< Why a licence test was failed.
    bool record_set = false;
    bool prize_queued = false;
};

/// Starts the game and returns true, or returns false when it cannot.
using GameRequestHandler = std::function<bool(const GameRequest&, App&)>;

void set_game_request_handler(GameRequestHandler handler);

/// Empty until one is installed.
const GameRequestHandler& game_request_handler();

/// The mailbox holds one result: a newer one replaces one that is unread.
void post_game_result(GameResult result);
std::optional<GameResult> take_game_result();

}  // namespace trov::menu::flow
