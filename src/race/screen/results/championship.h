#pragma once

#include <span>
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

/// How a championship stands once its last round is in: the player's place on points, from 0,
/// and whether the title is theirs, which takes more points than every other car's.
struct ChampionshipEnd {
    int place = 0;
    bool champion = false;
};

/// The end that the race's `rows` (in finishing order) bring to the points `before` it (the
/// player's, then each opponent's), each place scoring by `table`; a player who did not
/// `finished` scores nothing, as the career books it.
ChampionshipEnd championship_end(const std::vector<race::ResultRow>& rows,
                                 const std::vector<int>& before, std::span<const int> table,
                                 bool finished);

/// "qm_champ_end": what the result page of a championship's last round says of its end.
std::string championship_end_text(const ChampionshipEnd& end);

}  // namespace trov::race_screen
