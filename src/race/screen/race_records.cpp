// What the race menus show of records: the championship's round and points.

#include "race/screen/race_screen.h"
#include "race/screen/results/championship.h"

namespace trov::race_screen {

void RaceScreen::fill_championship(std::vector<race::ResultRow>* rows) {
    const std::int32_t round = launch.request.round;
    if (!launch.from_menu || round < 1) {
        return;
    }
    ChampionshipWords words;
    words.before_round = race_text("SHORTMENU_SESSION_BRFORE", "#", true);
    words.after_round = race_text("SHORTMENU_SESSION_AFTER", " Race", true);
    quick_menus.quick_menu.texts["qm_session_num"] = session_text(round, words);
    if (rows == nullptr) {
        return;
    }
    words.point = race_text("SHORTMENU_POINT_SINGLE", "pt", true);
    words.points = race_text("SHORTMENU_POINT_PLURAL", "pts", true);
    fill_row_points(*rows, launch.request.points, words);
}

}  // namespace trov::race_screen
