#pragma once

#include <string>

namespace trov::race {

/// One line of a result list, as the race menus show it.
struct ResultRow {
    std::string name;     ///< Game text: the car's, or an online player's, name.
    std::string time;     ///< UTF-8: a time, a gap, laps behind, "Running..." or points.
    bool player = false;  ///< The local player's line, drawn highlighted.
    int car = 0;          ///< -1 the player, -2 the second player, 0 and up an opponent.
    std::string points;   ///< Game text: championship points, or "---".

    bool operator==(const ResultRow&) const = default;
};

}  // namespace trov::race
