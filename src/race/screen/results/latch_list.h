#pragma once

#include <string>

#include "race/menus/quick/quick_rules.h"

namespace trov::race_screen {

/// What decides how the rows latched with a result are shown in the quick menu.
struct LatchListFacts {
    bool from_menu = false;
    std::int32_t championship_round = 0;  ///< From 1 in a championship.
    std::string mode;                     ///< The request's action.
    bool preset_zvq = false;              ///< The preset asks for the career's quick menu.
};

/// A championship round shows its latched standings until the player finishes, a career race masks
/// the field, and any other run shows the standings as they are. Outside the menus the preset
/// decides.
race::ResultList latch_list_kind(const LatchListFacts& facts);

}  // namespace trov::race_screen
