#pragma once

#include <functional>
#include <string>

#include "game/online/car_rules.h"
#include "net/screens/online/cars/remote_cars.h"

namespace trov {

namespace data {
class CarDatabase;
}
namespace game {
struct ZvData;
}

/// What the host's start check reads. The CPU lineup answers for its places, the car choice sends
/// the settings.
struct StartCheck {
    const data::CarDatabase& database;
    const game::ZvData* zv = nullptr;  ///< the running career's data; none without a career
    game::CarRules rules;              ///< the rules in force
    std::function<void()> push_settings;
    int cpu_shown = 0;  ///< the places the host's CPU lineup shows
    std::function<std::string(int place)> cpu_car_problem;
    int grid_size = 0;  ///< of the lobby's course; 0 unknown
    bool tire_wear = false;
    RemoteCars remote;  ///< also gives the session
};

/// Why the host cannot start the race yet; empty when it can. Every player's car against the
/// rules (the last failing one named), then the CPU cars, the course's grid, the games that know
/// no tyre wear and the others' cars. Sends the settings on the way. Main thread.
std::string start_problem(const StartCheck& check);

}  // namespace trov
