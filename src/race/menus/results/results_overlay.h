#pragma once

#include <SDL3/SDL_rect.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menu/pages/menu_renderer.h"
#include "menu/pages/menu_scene.h"
#include "race/menus/common/result_row.h"
#include "race/menus/results/result_panel_flow.h"

namespace trov {
class Vfs;
}
namespace trov::text {
class GameFonts;
}

namespace trov::race {

/// The result panel, drawn on the disc's page "result1.pmb": a title, one bar a row sliding in
/// below the last, a closing bar, and the rows' places, names and times. Main thread only; it
/// owns its page and the renderer that draws it.
class ResultsOverlay {
public:
    static constexpr int kVisibleRows = 8;

    /// "menu/<folder>/result1.pmb"; false, with a warning, when it cannot be read.
    bool load(const Vfs& vfs, SDL_Renderer* renderer, const std::string& folder);
    bool loaded() const { return scene_.has_value(); }
    /// Once the fonts are loaded, before the first frame that shows the panel: the page's text
    /// drawer, and the room of the lists a frame fills.
    void prepare(text::GameFonts& fonts);

    /// `icon_rects`, when given, gets each row's place for its car's picture.
    void draw(SDL_Renderer* renderer, text::GameFonts& fonts, const std::vector<ResultRow>& rows,
              const ResultPanelView& view, const SDL_FRect& canvas,
              std::vector<SDL_FRect>* icon_rects = nullptr);

    /// What the panel covers of the canvas while `draw` shows it with this view: its title and
    /// below it the bars of that many rows (at most `kVisibleRows`) and the closing bar, where
    /// they stand once slid in. None before the title comes in, once it has faded out, or
    /// without a page.
    std::optional<SDL_FRect> covered_box(const ResultPanelView& view, const SDL_FRect& canvas,
                                         std::size_t rows) const;

    /// The rows that show: the first eight, the player's in place of the eighth when further down.
    /// Written over `shown`.
    static void visible_rows(const std::vector<ResultRow>& rows, std::vector<std::size_t>& shown);

    /// Where a row's bar stands, in units below the page's top, and how far it has faded in.
    struct PlacedRow {
        float top = 0;
        float alpha = 0;
    };

private:
    // Each frame's lists, filled over the frame before's.
    std::vector<std::size_t> shown_;
    std::vector<menu::ElementDraw> draws_;
    std::vector<PlacedRow> placed_rows_;

    std::optional<menu::MenuScene> scene_;
    std::unique_ptr<menu::MenuRenderer> renderer_;
    bool fonts_set_ = false;
};

}  // namespace trov::race
