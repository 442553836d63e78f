// The result panel over the race once the player's run is over: the field's standings, and in a
// championship round the points it gave and the totals after it. A split screen shows the
// standings in the half of each player whose run is over.

#include "app/app.h"
#include "app/ui/ui.h"
#include "disc/vfs.h"
#include "race/screen/race_screen.h"
#include "race/screen/results/result_rows.h"

namespace trov::race_screen {
namespace {

/// Player two's result rows draw their cars in the icon slots from this one on, after the event
/// messages' and the pole line's.
constexpr std::size_t kSecondPlayerIconSlots = 15;

}  // namespace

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

void RaceScreen::draw_split_results(Ui& ui, bool horizontal) {
    const race::RaceField* field = run.field.get();
    if (!field || mode.replay_playing || mode.quick_menu_open) {
        return;
    }
    const SplitLayout layout = split_layout(ui.width, ui.height, horizontal);
    const bool over[2] = {run.finished, run.has_second() && field->second_finish() >= 0};
    for (int player = 0; player < 2; ++player) {
        if (over[player]) {
            draw_player_results(ui, layout.huds[player], player);
        }
    }
}

void RaceScreen::draw_player_results(Ui& ui, const SDL_FRect& half, int player) {
    const SDL_Rect clip{static_cast<int>(half.x), static_cast<int>(half.y),
                        static_cast<int>(half.w), static_cast<int>(half.h)};
    SDL_SetRenderClipRect(ui.renderer, &clip);
    const race::ResultPanelView shown = result_pages.view(run.after_finish_time);
    const std::vector<race::ResultRow> rows = result_rows(result_source(), true);
    std::vector<SDL_FRect> icons;
    results_overlay.draw(ui.renderer, hud.fonts(), rows, shown, half, &icons);
    if (app_) {
        const std::size_t first_slot = player == 0 ? 0 : kSecondPlayerIconSlots;
        for (std::size_t i = 0; i < rows.size() && i < icons.size(); ++i) {
            draw_car_icon(*app_, rows[i].car, icons[i], first_slot + i, true);
        }
    }
    SDL_SetRenderClipRect(ui.renderer, nullptr);
}

}  // namespace trov::race_screen
