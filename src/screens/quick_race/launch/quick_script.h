#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screens/race_setup/opponent_grid.h"

namespace trov {

/// A test script for the quick race, from `TROV_QUICKRACE`: items "key=value" cut at ",", such as
/// "event=ANST0001,car=halvik_jarl_98,level=2,start". Ints are -1 when not given.
struct QuickScript {
    bool active = false;  ///< given, and not run yet
    bool start = false;
    std::string event;
    std::string car;
    std::string page;  ///< "cars", "custom", or any other text for the setup page
    std::string course;
    std::string race;  ///< the name of a saved custom race
    std::string save;
    int paint = -1;
    int mt = -1;
    int level = -1;  ///< 0..3
    int laps = -1;
    int place = -1;  ///< from 1
    int catch_up = -1;
    int order = -1;
    std::vector<OpponentGrid::Car> grid;  ///< at most 31

    /// Not active when the variable is not set (null); an empty value is active and does nothing.
    static QuickScript parse(const char* value);
};

}  // namespace trov
