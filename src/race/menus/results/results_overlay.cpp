/*
 * Draws the result panel as a function of the time on its page, so no animation state carries over
 * between frames. `load` brings in the page and its renderer; `draw` then picks the rows, places
 * title and bars in page units, hands them to the renderer and writes the row texts on top. The
 * lists it fills are members reused from frame to frame, and `covered_box` works out the panel's
 * final extent from the same elements without drawing.
 */
#include "race/menus/results/results_overlay.h"

#include <algorithm>
#include <cmath>

#include "core/log/log.h"
#include "menu/pages/text_drawers.h"
#include "text/game_fonts.h"

namespace trov::race {
namespace {

constexpr float kPageHeight = 448;
constexpr float kTitleTop = 44;
constexpr float kRowDelay = 0.12f;
constexpr Color kNormal = {204, 204, 204, 255};
constexpr Color kHighlight = {255, 200, 0, 255};
/// What a frame draws of the page: the title, each row's bar and its backing, and the closing
/// bar with its backing and its timer mark.
constexpr std::size_t kMostDraws = 1 + 2 * ResultsOverlay::kVisibleRows + 3;

/// The first element of that name among the first page's layers, then among its items.
const menu::Element* find_on_page(const menu::MenuScene& scene, std::string_view name) {
    // `front()` needs at least one page. The pointer returned leads into the scene and is valid
    // only as long as the scene is.
    if (scene.pmb.pages.empty()) {
        return nullptr;
    }
    const menu::Page& page = scene.pmb.pages.front();
    for (const menu::Layer& layer : page.layers) {
        for (const auto* list : {&layer.elements, &layer.widgets}) {
            for (const menu::Element& element : *list) {
                if (element.name == name) {
                    return &element;
                }
            }
        }
    }
    for (const menu::Element& element : page.items) {
        if (element.name == name) {
            return &element;
        }
    }
    return nullptr;
}

/// Draws an element with its top `top` units below the page's top edge.
menu::ElementDraw placed(const menu::Element& element, float top, float alpha) {
    menu::ElementDraw draw{.element = &element, .alpha = alpha};
    // The box counts y up from the page's bottom edge: an element 30 units high with its top 44
    // below the upper edge gets y = 448 - 44 - 30 = 374.
    draw.set_box({element.x, kPageHeight - top - element.h, element.w, element.h});
    return draw;
}

using PlacedRow = ResultsOverlay::PlacedRow;

/// The bars of `rows` rows sliding in one after another under the title, and the closing bar
/// with its timer mark; writes where each row's bar stands and how far it has faded in over
/// `placed_rows`.
void slide_in_bars(const menu::MenuScene& scene, const menu::Element& title,
                   const menu::Element& bar, std::size_t rows, double t, float alpha,
                   std::vector<menu::ElementDraw>& draws, std::vector<PlacedRow>& placed_rows) {
    const int n = static_cast<int>(rows);
    // Rows whose bar has not started yet keep alpha 0, which is how `draw` knows to leave out
    // their text.
    placed_rows.assign(rows, PlacedRow{});
    float centre = title.h / 2 + kTitleTop;
    float previous_height = title.h;
    // The title has the first second to itself, then a bar starts every 0.12 s: row 3 at 1.36 s.
    // The extra turn at `i == n` is the closing bar, so with 8 rows it starts at 1.96 s.
    for (int i = 0; i <= n && t >= 1 + kRowDelay * i; ++i) {
        const bool closing = i == n;
        const menu::Element* element = closing ? find_on_page(scene, "b_term") : &bar;
        if (!element) {
            break;
        }
        const double h = t - (1 + kRowDelay * i);
        // The remaining distance shrinks by a factor of 0.81 every 1/60 s, but is computed from
        // elapsed time, so the frame rate does not alter it: after 0.1 s the bar has covered 1 -
        // 0.81^6, about 72 %.
        const float slide = h > 0 ? static_cast<float>(1 - std::pow(0.81, 60 * h)) : 0;
        // Half of each height makes the bars touch once slid in. At `slide` 0 the bar is centred
        // on its predecessor's final place and moves down from there.
        const float step = (previous_height + element->h) / 2;
        const float top = centre + step * slide - element->h / 2;
        // A row's bar is fully opaque after 0.4 s, the closing bar after 0.5 s.
        const float opacity = std::clamp(static_cast<float>((closing ? 2.0 : 2.5) * h), 0.0f, 1.0f);
        // Advances by the full step, not the part slid so far, so the next bar is anchored to
        // where this one will come to rest.
        centre += step;
        previous_height = element->h;
        draws.push_back(placed(*element, top, opacity * alpha));
        if (const menu::Element* backing =
                find_on_page(scene, closing ? "z8_black8" : "z_8_black1")) {
            draws.push_back(placed(*backing, top, opacity * alpha));
        }
        if (closing) {
            if (const menu::Element* mark = find_on_page(scene, "z9_timer")) {
                draws.push_back(placed(*mark, top + 2, opacity * alpha));
            }
        } else {
            // Stored without the panel's `alpha`, which `draw` applies to the text itself;
            // including it here would fade the text twice.
            placed_rows[i] = {top, opacity};
        }
    }
}

/// The canvas that the page's 640-unit width is drawn on, and its units.
struct PageUnits {
    SDL_FRect canvas;
    float sx = 1;
    float sy = 1;

    SDL_FPoint at(float x, float y) const { return {canvas.x + x * sx, canvas.y + y * sy}; }
};

/// One line of text of a row, in a disc font scaled by the page's units.
void write_text(text::GameFonts& fonts, const char* font, SDL_FPoint point, std::string_view words,
                float scale_x, float scale_y, text::HAlign align, bool game, Color shade) {
    text::TextStyle style;
    text::GameFont* face = fonts.resolve(font, style);
    if (!face) {
        return;
    }
    // The scales multiply what the style holds after `resolve`, so this has to follow that call.
    style.scale_x *= scale_x;
    style.scale_y *= scale_y;
    style.color = shade;
    style.halign = align;
    game ? face->draw_game(point.x, point.y, words, style)
         : face->draw(point.x, point.y, words, style);
}

/// Row `index`'s rank, name and time on its bar at `y`, and where its car's icon goes.
void write_row(text::GameFonts& fonts, const PageUnits& units, const ResultRow& row,
               std::size_t index, float y, float opacity, std::vector<SDL_FRect>* icon_rects) {
    const float sx = units.sx;
    const float sy = units.sy;
    const auto alpha = static_cast<std::uint8_t>(opacity * 255);
    const Color colour = (row.player ? kHighlight : kNormal).with_alpha(alpha);
    // The rank comes from the place in the full list, so a player at index 10 shown on the eighth
    // bar still reads 11.
    write_text(fonts, "rank#1", units.at(42, y), std::to_string(index + 1), sx / 2, sy / 2,
               text::HAlign::centre, false, kNormal.with_alpha(alpha));
    // Indexed by the full list as well, so the caller's vector must already hold an entry for each
    // row, as `draw` ensures. On a canvas at twice the page's size the picture measures 116 by 52.
    if (icon_rects) {
        const SDL_FPoint corner = units.at(66, y - 13);
        (*icon_rects)[index] = {corner.x, corner.y, 58 * sx, 26 * sy};
    }
    write_text(fonts, "sw_16#1", units.at(144, y), row.name, 0.87f * sx, sy, text::HAlign::left,
               true, colour);
    write_text(fonts, "sw_16#1", units.at(600, y), row.time, 0.87f * sx, sy, text::HAlign::right,
               false, colour);
}

/// The title of the panel's page (a `ResultPage`).
const char* title_name(int page) {
    return page == 1 ? "b_title_point" : page == 2 ? "b_title_total_point" : "b_title_result";
}

}  // namespace

bool ResultsOverlay::load(const Vfs& vfs, SDL_Renderer* renderer, const std::string& folder) {
    try {
        scene_ = menu::MenuScene::load(vfs, "menu/" + folder + "/result1.pmb");
        renderer_ = std::make_unique<menu::MenuRenderer>(renderer);
        renderer_->set_scene(&*scene_);
        // The new renderer has no text drawer yet, so `prepare` must set one again.
        fonts_set_ = false;
        return true;
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Results: %s", error.what());
        // A renderer from an earlier load may still point at `scene_`, so it has to let go before
        // the scene is destroyed.
        if (renderer_) {
            renderer_->set_scene(nullptr);
        }
        scene_.reset();
        return false;
    }
}

void ResultsOverlay::prepare(text::GameFonts& fonts) {
    // Fonts may load later than the page. `draw` calls this each frame, and the flag keeps the
    // drawer from being built again once set.
    if (renderer_ && !fonts_set_ && fonts.loaded()) {
        renderer_->set_text_drawer(menu::make_game_font_drawer(fonts));
        fonts_set_ = true;
    }
    shown_.reserve(kVisibleRows);
    placed_rows_.reserve(kVisibleRows);
    draws_.reserve(kMostDraws);
}

std::optional<SDL_FRect> ResultsOverlay::covered_box(const ResultPanelView& view,
                                                     const SDL_FRect& canvas,
                                                     std::size_t rows) const {
    // Matches the time and alpha tests in `draw`, so no area is reported while nothing is shown.
    if (!scene_ || view.time_on_page < view.delay || view.alpha <= 0) {
        return std::nullopt;
    }
    const menu::Element* title = find_on_page(*scene_, title_name(view.page));
    const menu::Element* bar = find_on_page(*scene_, "b_bar");
    if (!title || !bar) {
        return std::nullopt;
    }
    // Slid in, the bars stand edge to edge below the title.
    const std::size_t shown = std::min<std::size_t>(rows, kVisibleRows);
    // With a title 40 units high, three bars of 26 and a closing bar of 26, the height is 40 + 78
    // + 26 = 144 units before scaling.
    float height = title->h + bar->h * static_cast<float>(shown);
    if (const menu::Element* closing = find_on_page(*scene_, "b_term")) {
        height += closing->h;
    }
    const float left = std::min(title->x, bar->x);
    const float right = std::max(title->x + title->w, bar->x + bar->w);
    const PageUnits units{canvas, canvas.w / 640, canvas.h / kPageHeight};
    const SDL_FPoint corner = units.at(left, kTitleTop);
    return SDL_FRect{corner.x, corner.y, (right - left) * units.sx, height * units.sy};
}

void ResultsOverlay::visible_rows(const std::vector<ResultRow>& rows,
                                  std::vector<std::size_t>& shown) {
    shown.clear();
    for (std::size_t i = 0; i < rows.size() && i < kVisibleRows; ++i) {
        shown.push_back(i);
    }
    if (rows.size() > kVisibleRows) {
        const auto player =
            std::find_if(rows.begin(), rows.end(), [](const ResultRow& row) { return row.player; });
        const auto at = static_cast<std::size_t>(player - rows.begin());
        // With 12 rows and the player at index 10, the list becomes 0 to 6 and then 10. Without a
        // player the search ends at `rows.end()`, whose index would also pass the second test,
        // hence the first.
        if (player != rows.end() && at >= kVisibleRows) {
            shown.back() = at;
        }
    }
}

void ResultsOverlay::draw(SDL_Renderer* renderer, text::GameFonts& fonts,
                          const std::vector<ResultRow>& rows, const ResultPanelView& view,
                          const SDL_FRect& canvas, std::vector<SDL_FRect>* icon_rects) {
    (void)renderer;  // the page's own renderer draws on it
    // Done before the early returns, so a frame that draws nothing leaves empty rectangles instead
    // of the previous frame's. Sized by all rows, not just the visible ones.
    if (icon_rects) {
        icon_rects->assign(rows.size(), SDL_FRect{});
    }
    // On the first page, with its delay of 5 s, the title starts at 5 s, is fully in at 5.5 s, and
    // the first bar follows at 6 s.
    const double t = view.time_on_page - view.delay;
    if (!scene_ || !renderer_ || t < 0 || view.alpha <= 0 || scene_->pmb.pages.empty()) {
        return;
    }
    const menu::Element* title = find_on_page(*scene_, title_name(view.page));
    const menu::Element* bar = find_on_page(*scene_, "b_bar");
    if (!title || !bar) {
        return;
    }
    prepare(fonts);
    visible_rows(rows, shown_);
    const std::vector<std::size_t>& shown = shown_;
    draws_.clear();
    draws_.push_back(
        placed(*title, kTitleTop, std::clamp(static_cast<float>(2 * t), 0.0f, 1.0f) * view.alpha));
    slide_in_bars(*scene_, *title, *bar, shown.size(), t, view.alpha, draws_, placed_rows_);
    const std::vector<PlacedRow>& placed_rows = placed_rows_;
    // The bars go first so that the row texts land on top of them.
    renderer_->draw_elements(draws_, {.images = true, .text = true}, canvas);
    const PageUnits units{canvas, canvas.w / 640, canvas.h / kPageHeight};
    for (std::size_t j = 0; j < shown.size(); ++j) {
        const float opacity = placed_rows[j].alpha * view.alpha;
        if (opacity > 0) {
            // Text sits 18 units below the bar's top and the picture starts 13 above that: a bar
            // at 100 has its text at 118 and its picture from 105 to 131.
            write_row(fonts, units, rows[shown[j]], shown[j], placed_rows[j].top + 18, opacity,
                      icon_rects);
        }
    }
}

}  // namespace trov::race
