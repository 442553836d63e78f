/*
 * Runs the host's checks before a race and returns one reason for not starting. The players' cars
 * are checked first, then the settings are sent, and the CPU lineup is checked against them. A
 * grid that is too small replaces any reason found so far. Tyre wear support and the others' cars
 * are looked at only when nothing has come up by then.
 */
#include "net/screens/online/rules/start_check.h"

#include <algorithm>

#include "core/text/strings.h"
#include "game/online/car/online_car_record.h"
#include "game/online/car_facts.h"
#include "net/session/session.h"

namespace trov {
namespace {

/// The rule that a player's car breaks; empty when its record is missing, undecodable (the others'
/// check holds those up) or within the rules.
std::string broken_rule(const StartCheck& check, const net::Player& player) {
    const Bytes* record = check.remote.session.car_info(player.id);
    if (!record) {
        return {};
    }
    const std::optional<game::OnlineCar> car = game::decode_online_car(*record);
    if (!car) {
        return {};
    }
    const game::CarFacts facts = game::online_car_facts(check.database, check.zv, *car);
    std::string error;
    if (game::car_meets_rules(*car, facts, check.rules, &error)) {
        return {};
    }
    return error;
}

// Goes through the whole roster without stopping, so a later failing player replaces an earlier
// one in the message.
std::string players_rule_problem(const StartCheck& check) {
    const net::Session& session = check.remote.session;
    std::string problem;
    for (const net::Player& player : session.roster()) {
        const std::string rule = broken_rule(check, player);
        if (rule.empty()) {
            continue;
        }
        const bool own = player.id == session.self_id();
        problem = (own ? std::string("Your car") : player.name + "'s car") + ": " + rule;
    }
    return problem;
}

std::string cpu_problem(const StartCheck& check) {
    const auto sent = static_cast<int>(check.remote.session.settings().cpu_cars.size());
    // Checks only places that are both shown and in the session's settings: with 5 shown and 3
    // sent, places 0 to 2. The first problem ends the search, and the message counts places from
    // 1.
    const int count = std::min(check.cpu_shown, sent);
    for (int place = 0; place < count; ++place) {
        const std::string problem = check.cpu_car_problem(place);
        if (!problem.empty()) {
            return strprintf("CPU car %d: ", place + 1) + problem;
        }
    }
    return {};
}

std::string grid_problem(const StartCheck& check) {
    const std::size_t players = check.remote.session.roster().size();
    // A size of 0 is unknown and holds nobody up. A size of 6 with 8 players gives the message.
    if (check.grid_size >= 1 && static_cast<std::size_t>(check.grid_size) < players) {
        return strprintf("This course's grid has room for %d cars", check.grid_size);
    }
    return {};
}

std::string wear_problem(const StartCheck& check) {
    std::string problem;
    if (!check.tire_wear) {
        return problem;
    }
    for (const net::Player& player : check.remote.session.roster()) {
        if (!player.supports_wear) {
            problem = player.name + "'s game is too old for tire wear (they need to update)";
        }
    }
    return problem;
}

}  // namespace

std::string start_problem(const StartCheck& check) {
    std::string problem = players_rule_problem(check);
    // Has to come before cpu_problem(), which reads the number of CPU cars from the session's
    // settings. It runs even when a player's car has already failed.
    check.push_settings();
    if (problem.empty()) {
        problem = cpu_problem(check);
    }
    std::string grid = grid_problem(check);
    if (!grid.empty()) {
        problem = std::move(grid);
    }
    if (!problem.empty()) {
        return problem;
    }
    problem = wear_problem(check);
    if (!problem.empty()) {
        return problem;
    }
    return remote_car_problem(check.remote);
}

}  // namespace trov
