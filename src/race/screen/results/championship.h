#pragma once

#include <string>
#include <vector>

#include "race/menus/common/result_row.h"

namespace trov::race_screen {

/// The words of the championship texts, in the game's text: the race's own or the fallbacks.
struct ChampionshipWords {
    std::string before_round = "#";
    std::string after_round = " Race";
    std::string point = "pt";
    std::string points = "pts";
};

/// "qm_session_num": the round between its two words.
std::string session_text(int round, const ChampionshipWords& words);

/// Each row's points before this race, from the request's list (the player first, then each
/// opponent; 0 for a car the list lacks), with their word.
void fill_row_points(std::vector<race::ResultRow>& rows, const std::vector<int>& points,
                     const ChampionshipWords& words);

}  // namespace trov::race_screen
