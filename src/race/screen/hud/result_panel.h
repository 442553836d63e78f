#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include <SDL3/SDL_rect.h>

#include "race/menus/results/result_panel_flow.h"
#include "race/menus/results/results_overlay.h"
#include "race/screen/results/result_rows.h"
#include "race/screen/results/result_rows_cache.h"
#include "sim/field/race_field.h"

namespace trov {
class App;
class Ui;
}  // namespace trov

namespace trov::text {
class GameFonts;
}

namespace trov::race_screen {

class Run;
class RunMode;

/// What the result panel reads of the race.
struct ResultPanelRun {
    const Run& run;
    const RunMode& mode;
    ResultRowsSource source;
    ChampionshipPoints points;
    /// Draws a car's icon in a rectangle of the panel, in that slot of the icons: the rows shown
    /// take one slot each, in order, from the first of their player's (`icon_slots.h`).
    std::function<void(std::int32_t car, const SDL_FRect& rect, std::size_t slot)> draw_icon;
};

/// The HUD's items while the result panel shows this view. Once the panel's rows have begun to
/// come in, the HUD's times give way to it: the panel lists every car's time, across the middle
/// of the screen where the times column would stand on a narrow one and reach on a wide one.
std::uint8_t items_beside_panel(std::uint8_t items, const race::ResultPanelView& view);

/// The HUD's place, course map and meters while the result panel shows. Where the panel stands
/// over them, as on a narrow screen or with a long list of cars, they give way: the place becomes
/// 0, which the HUD does not draw, and the map or the meters leave the items; the panel's rows
/// give every car's place and time. Where the screen leaves them room beside the panel, they stay.
std::int32_t place_beside_panel(std::int32_t rank, std::span<const SDL_FRect> place,
                                const std::optional<SDL_FRect>& panel);
std::uint8_t map_beside_panel(std::uint8_t items, std::span<const SDL_FRect> map,
                              const std::optional<SDL_FRect>& panel);
std::uint8_t meters_beside_panel(std::uint8_t items, std::span<const SDL_FRect> meters,
                                 const std::optional<SDL_FRect>& panel);

/// The result panel over the race once the player's run is over: the field's standings, and in a
/// championship round the points it gave and the totals after it. A split screen shows the
/// standings in the half of each player whose run is over; never over a replay, nor while the
/// quick menu is up, whose frame takes the whole picture in place of the race's. Owns the panel's
/// pages and its pictures, which load on the first race. Owned by the race screen; main thread
/// only.
class ResultPanel {
public:
    /// Reads the panel's pictures from the disc once.
    void load(const App& app, const std::string& language);
    /// As a race of that many cars is built, once the fonts have loaded: what the panel's first
    /// frames would otherwise make.
    void prepare(text::GameFonts& fonts, std::size_t cars);
    void draw(Ui& ui, text::GameFonts& fonts, const ResultPanelRun& race, const SDL_FRect& frame);
    /// The view that `draw` shows over a single picture, or none while it draws nothing.
    std::optional<race::ResultPanelView> showing(const Run& run, const RunMode& mode) const;
    void draw_split(Ui& ui, text::GameFonts& fonts, const ResultPanelRun& race, bool horizontal);
    /// The view that `draw_split` shows over that player's half, or none while it draws nothing
    /// there: the half's panel comes once that player's run is over.
    std::optional<race::ResultPanelView> showing_split(const Run& run, const RunMode& mode,
                                                       int player) const;
    /// What the panel of that many rows covers of `frame` while it shows this view.
    std::optional<SDL_FRect> covered_box(const race::ResultPanelView& view, const SDL_FRect& frame,
                                         std::size_t rows) const {
        return overlay_.covered_box(view, frame, rows);
    }

    /// Which page the panel shows, and when the player may leave it.
    race::ResultPanelFlow pages;

private:
    void draw_player(Ui& ui, text::GameFonts& fonts, const ResultPanelRun& race,
                     const SDL_FRect& half, const race::ResultPanelView& shown, int player);
    /// The rows of a page (a split screen's halves show the standings only, page -1).
    const std::vector<race::ResultRow>& rows_of(const ResultPanelRun& race, int page) {
        return rows_.rows(race.source, page, race.points);
    }
    /// The icons of the rows that show, from the slot `first_slot` on.
    void draw_icons(const ResultPanelRun& race, const std::vector<race::ResultRow>& rows,
                    std::size_t first_slot) const;

    race::ResultsOverlay overlay_;
    bool loaded_ = false;
    ResultRowsCache rows_;
    std::vector<SDL_FRect> icons_;  ///< Each frame's icon places, over the frame before's.
};

}  // namespace trov::race_screen
