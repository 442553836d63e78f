/*
 * Decides which HUD items give way to the result panel, and draws the panel over a single picture
 * or over each half of a split screen. Drawing first asks `showing` or `showing_split` for a view
 * and stops without one. It then takes the rows from the cache, lets the overlay draw them and
 * write the icon places into `icons_`, and draws the icons from those places, so the overlay has
 * to come first.
 */
#include "race/screen/hud/result_panel.h"

#include <algorithm>

#include "app/app.h"
#include "app/ui/ui.h"
#include "disc/vfs.h"
#include "race/hud/data/hud_data.h"
#include "race/screen/hud/icon_slots.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/world/view/view.h"

namespace trov::race_screen {
namespace {

// False without a panel or without rectangles; the test of `panel` comes first because the lambda
// dereferences it.
bool under_panel(std::span<const SDL_FRect> drawn, const std::optional<SDL_FRect>& panel) {
    return panel && std::ranges::any_of(drawn, [&](const SDL_FRect& rect) {
               return SDL_HasRectIntersectionFloat(&rect, &*panel);
           });
}

}  // namespace

std::uint8_t items_beside_panel(std::uint8_t items, const race::ResultPanelView& view) {
    // The delay holds back only the first page. With a delay of 0.5, page 0 keeps the times at 0.4
    // and drops them at 0.5, while any later page drops them at once.
    const bool rows_in = view.page > 0 || view.time_on_page >= view.delay;
    return rows_in ? items & ~race::hud_item::kTimes : items;
}

std::int32_t place_beside_panel(std::int32_t rank, std::span<const SDL_FRect> place,
                                const std::optional<SDL_FRect>& panel) {
    return under_panel(place, panel) ? 0 : rank;
}

std::uint8_t map_beside_panel(std::uint8_t items, std::span<const SDL_FRect> map,
                              const std::optional<SDL_FRect>& panel) {
    return under_panel(map, panel) ? items & ~race::hud_item::kMap : items;
}

std::uint8_t meters_beside_panel(std::uint8_t items, std::span<const SDL_FRect> meters,
                                 const std::optional<SDL_FRect>& panel) {
    return under_panel(meters, panel) ? items & ~race::hud_item::kMeters : items;
}

void ResultPanel::load(const App& app, const std::string& language) {
    // Without an open disc nothing is marked as loaded, so a later call tries again. Once loaded,
    // further calls do nothing, even with another language.
    if (loaded_ || !app.vfs) {
        return;
    }
    loaded_ = true;
    overlay_.load(*app.vfs, app.renderer, language);
}

void ResultPanel::prepare(text::GameFonts& fonts, std::size_t cars) {
    overlay_.prepare(fonts);
    // Only sets memory aside; the list's size does not change.
    icons_.reserve(cars);
}

std::optional<race::ResultPanelView> ResultPanel::showing(const Run& run,
                                                          const RunMode& mode) const {
    if (!run.finished() || !run.field() || mode.replay_playing()) {
        return std::nullopt;
    }
    return pages.view(run.tally().after_finish_time());
}

void ResultPanel::draw(Ui& ui, text::GameFonts& fonts, const ResultPanelRun& race,
                       const SDL_FRect& frame) {
    const std::optional<race::ResultPanelView> shown = showing(race.run, race.mode);
    if (!shown) {
        return;
    }
    const std::vector<race::ResultRow>& rows = rows_of(race, shown->page);
    overlay_.draw(ui.renderer, fonts, rows, *shown, frame, &icons_);
    draw_icons(race, rows, 0);
}

void ResultPanel::draw_icons(const ResultPanelRun& race, const std::vector<race::ResultRow>& rows,
                             std::size_t first_slot) const {
    // Slots count the icons drawn, not the rows. If the middle one of three rows has an icon place
    // without area, rows 0 and 2 take slots 0 and 1 from `first_slot` 0. The loop ends at the
    // shorter of the two lists.
    if (!race.draw_icon) {
        return;
    }
    std::size_t slot = first_slot;
    for (std::size_t i = 0; i < rows.size() && i < icons_.size(); ++i) {
        if (icons_[i].w > 0 && icons_[i].h > 0) {
            race.draw_icon(rows[i].car, icons_[i], slot++);
        }
    }
}

std::optional<race::ResultPanelView> ResultPanel::showing_split(const Run& run, const RunMode& mode,
                                                                int player) const {
    const race::RaceField* field = run.field();
    if (!field || mode.replay_playing()) {
        return std::nullopt;
    }
    // The run's own finish speaks for player 0 only. The other player needs a second car whose
    // finish is not negative, and `has_second` is tested before that car is read.
    const bool over =
        player == 0 ? run.finished() : run.has_second() && field->second().finish() >= 0;
    if (!over) {
        return std::nullopt;
    }
    return pages.view(run.tally().after_finish_time());
}

void ResultPanel::draw_split(Ui& ui, text::GameFonts& fonts, const ResultPanelRun& race,
                             bool horizontal) {
    const SplitLayout layout = split_layout(ui.width, ui.height, horizontal);
    // Each half is judged by itself, so one may show its panel while the other player still
    // drives.
    for (int player = 0; player < 2; ++player) {
        if (const std::optional<race::ResultPanelView> shown =
                showing_split(race.run, race.mode, player)) {
            draw_player(ui, fonts, race, layout.huds[player], *shown, player);
        }
    }
}

void ResultPanel::draw_player(Ui& ui, text::GameFonts& fonts, const ResultPanelRun& race,
                              const SDL_FRect& half, const race::ResultPanelView& shown,
                              int player) {
    const SDL_Rect clip{static_cast<int>(half.x), static_cast<int>(half.y),
                        static_cast<int>(half.w), static_cast<int>(half.h)};
    SDL_SetRenderClipRect(ui.renderer, &clip);
    const std::vector<race::ResultRow>& rows = rows_of(race, -1);
    overlay_.draw(ui.renderer, fonts, rows, shown, half, &icons_);
    // Both halves share `icons_`, so these icons must be drawn before the other half's overlay
    // overwrites the places. The second player's slots start further on, keeping the two sets
    // apart within a frame.
    draw_icons(race, rows, player == 0 ? 0 : kSecondPlayerIconSlots);
    // Null lifts the clip; otherwise whatever is drawn next would be cut to this half.
    SDL_SetRenderClipRect(ui.renderer, nullptr);
}

}  // namespace trov::race_screen
