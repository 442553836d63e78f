#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "race/menus/common/result_row.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::race {
class RaceField;
}

namespace trov::text {
class JisTable;
}

namespace trov::race_screen {

/// What the result lists are made of.
struct ResultRowsSource {
    const race::RaceField* field = nullptr;  ///< The event race's; null for a solo run.
    const data::CarDatabase* database = nullptr;
    std::string player_label;
    std::string player_name;   ///< The player's car as the race shows it.
    std::string second_label;  ///< The preset's second car; empty for the player's.
    bool two_player = false;
    double best_lap = -1;  ///< The track's, for a solo run.
    /// An online race's: by opponent, the name of the player who drives it; empty for a CPU car.
    std::vector<std::string> online_names;
    /// An online race's: the name this machine's player goes by; empty offline.
    std::string online_own_name;
    /// The disc's, which players' names are coded with; null when it has none.
    const text::JisTable* jis = nullptr;
};

/// The field's result in standing order; without a field one row for the player's best lap.
std::vector<race::ResultRow> result_rows(const ResultRowsSource& source, bool with_suffix);

/// The same for menus: each finished car's own time, the blank time for the others.
std::vector<race::ResultRow> result_menu_rows(const ResultRowsSource& source);

/// The pages of the result panel: 0 the race, 1 the points it gave, 2 the totals after it.
struct ChampionshipPoints {
    std::vector<int> before;  ///< The player's, then each opponent's.
    std::vector<int> table;   ///< By place; empty for the default.
    std::string language;     ///< The race's language code.
};
std::vector<race::ResultRow> result_panel_rows(const ResultRowsSource& source, int page,
                                               const ChampionshipPoints& points);

}  // namespace trov::race_screen
