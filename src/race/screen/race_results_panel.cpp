// The result panel over the race once the player's run is over: the field's standings, and in a
// championship round the points it gave and the totals after it.

#include "app/app.h"
#include "app/ui/ui.h"
#include "disc/vfs.h"
#include "race/screen/race_screen.h"

namespace trov::race_screen {

void RaceScreen::load_results_panel(const App& app) {
    if (results_loaded || !app.vfs) {
        return;
    }
    results_loaded = true;
    results_overlay.load(*app.vfs, app.renderer, language);
}

ChampionshipPoints RaceScreen::championship_points() const {
    ChampionshipPoints points;
    points.before = launch.request.points;
    points.table = launch.request.points_table;
    points.language = language;
    return points;
}

void RaceScreen::draw_results_panel(Ui& ui, const SDL_FRect& frame) {
    if (!run.finished || !run.field || mode.replay_playing || mode.quick_menu_open) {
        return;
    }
    const race::ResultPanelView shown = result_pages.view(run.after_finish_time);
    const std::vector<race::ResultRow> rows =
        result_panel_rows(result_source(), shown.page, championship_points());
    std::vector<SDL_FRect> icons;
    results_overlay.draw(ui.renderer, hud.fonts(), rows, shown, frame, &icons);
    if (!app_) {
        return;
    }
    for (std::size_t i = 0; i < rows.size() && i < icons.size(); ++i) {
        draw_car_icon(*app_, rows[i].car, icons[i], i, true);
    }
}

}  // namespace trov::race_screen
