#include "race/menus/results/results_overlay.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "menu/pages/text_drawers.h"
#include "text/game_fonts.h"

namespace trov::race {
namespace {

constexpr float kPageHeight = 448;
constexpr float kTitleTop = 44;
constexpr float kRowDelay = 0.12f;
constexpr Color kNormal = {204, 204, 204, 255};
constexpr Color kHighlight = {255, 200, 0, 255};

/// The first element of that name among the first page's layers, then among its items.
const menu::Element* find_on_page(const menu::MenuScene& scene, std::string_view name) {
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
    draw.set_box({element.x, kPageHeight - top - element.h, element.w, element.h});
    return draw;
}

struct PlacedRow {
    float top = 0;
    float alpha = 0;
};

}  // namespace

bool ResultsOverlay::load(const Vfs& vfs, SDL_Renderer* renderer, const std::string& folder) {
    try {
        scene_ = menu::MenuScene::load(vfs, "menu/" + folder + "/result1.pmb");
        renderer_ = std::make_unique<menu::MenuRenderer>(renderer);
        renderer_->set_scene(&*scene_);
        fonts_set_ = false;
        return true;
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Results: %s", error.what());
        if (renderer_) {
            renderer_->set_scene(nullptr);
        }
        scene_.reset();
        return false;
    }
}

std::vector<std::size_t> ResultsOverlay::visible_rows(const std::vector<ResultRow>& rows) {
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < rows.size() && i < kVisibleRows; ++i) {
        shown.push_back(i);
    }
    if (rows.size() > kVisibleRows) {
        const auto player =
            std::find_if(rows.begin(), rows.end(), [](const ResultRow& row) { return row.player; });
        const auto at = static_cast<std::size_t>(player - rows.begin());
        if (player != rows.end() && at >= kVisibleRows) {
            shown.back() = at;
        }
    }
    return shown;
}

void ResultsOverlay::draw(SDL_Renderer* renderer, text::GameFonts& fonts,
                          const std::vector<ResultRow>& rows, const ResultPanelView& view,
                          const SDL_FRect& canvas, std::vector<SDL_FRect>* icon_rects) {
    (void)renderer;  // the page's own renderer draws on it
    if (icon_rects) {
        icon_rects->assign(rows.size(), SDL_FRect{});
    }
    const double t = view.time_on_page - view.delay;
    if (!scene_ || !renderer_ || t < 0 || view.alpha <= 0 || scene_->pmb.pages.empty()) {
        return;
    }
    const char* title_name = view.page == 1   ? "b_title_point"
                             : view.page == 2 ? "b_title_total_point"
                                              : "b_title_result";
    const menu::Element* title = find_on_page(*scene_, title_name);
    const menu::Element* bar = find_on_page(*scene_, "b_bar");
    if (!title || !bar) {
        return;
    }
    if (!fonts_set_ && fonts.loaded()) {
        renderer_->set_text_drawer(menu::make_game_font_drawer(fonts));
        fonts_set_ = true;
    }
    const std::vector<std::size_t> shown = visible_rows(rows);
    const int n = static_cast<int>(shown.size());
    std::vector<menu::ElementDraw> draws;
    draws.push_back(
        placed(*title, kTitleTop, std::clamp(static_cast<float>(2 * t), 0.0f, 1.0f) * view.alpha));

    std::vector<PlacedRow> placed_rows(shown.size());
    float centre = title->h / 2 + kTitleTop;
    float previous_height = title->h;
    for (int i = 0; i <= n && t >= 1 + kRowDelay * i; ++i) {
        const bool closing = i == n;
        const menu::Element* element = closing ? find_on_page(*scene_, "b_term") : bar;
        if (!element) {
            break;
        }
        const double h = t - (1 + kRowDelay * i);
        const float slide = h > 0 ? static_cast<float>(1 - std::pow(0.81, 60 * h)) : 0;
        const float step = (previous_height + element->h) / 2;
        const float top = centre + step * slide - element->h / 2;
        const float opacity = std::clamp(static_cast<float>((closing ? 2.0 : 2.5) * h), 0.0f, 1.0f);
        centre += step;
        previous_height = element->h;
        draws.push_back(placed(*element, top, opacity * view.alpha));
        if (const menu::Element* backing =
                find_on_page(*scene_, closing ? "z8_black8" : "z_8_black1")) {
            draws.push_back(placed(*backing, top, opacity * view.alpha));
        }
        if (closing) {
            if (const menu::Element* mark = find_on_page(*scene_, "z9_timer")) {
                draws.push_back(placed(*mark, top + 2, opacity * view.alpha));
            }
        } else {
            placed_rows[i] = {top, opacity};
        }
    }
    renderer_->draw_elements(draws, {.images = true, .text = true}, canvas);

    const float sx = canvas.w / 640;
    const float sy = canvas.h / kPageHeight;
    auto at = [&](float x, float y) { return SDL_FPoint{canvas.x + x * sx, canvas.y + y * sy}; };
    for (int j = 0; j < n; ++j) {
        const float opacity = placed_rows[j].alpha * view.alpha;
        if (opacity <= 0) {
            continue;
        }
        const ResultRow& row = rows[shown[j]];
        const float y = placed_rows[j].top + 18;
        const auto alpha = static_cast<std::uint8_t>(opacity * 255);
        const Color colour = (row.player ? kHighlight : kNormal).with_alpha(alpha);
        auto write = [&](const char* font, float x, std::string_view words, float scale_x,
                         float scale_y, text::HAlign align, bool game, Color shade) {
            text::TextStyle style;
            text::GameFont* face = fonts.resolve(font, style);
            if (!face) {
                return;
            }
            style.scale_x *= scale_x;
            style.scale_y *= scale_y;
            style.color = shade;
            style.halign = align;
            const SDL_FPoint point = at(x, y);
            game ? face->draw_game(point.x, point.y, words, style)
                 : face->draw(point.x, point.y, words, style);
        };
        write("rank#1", 42, std::to_string(shown[j] + 1), sx / 2, sy / 2, text::HAlign::centre,
              false, kNormal.with_alpha(alpha));
        if (icon_rects) {
            const SDL_FPoint corner = at(66, y - 13);
            (*icon_rects)[shown[j]] = {corner.x, corner.y, 58 * sx, 26 * sy};
        }
        write("sw_16#1", 144, row.name, 0.87f * sx, sy, text::HAlign::left, true, colour);
        write("sw_16#1", 600, row.time, 0.87f * sx, sy, text::HAlign::right, false, colour);
    }
}

}  // namespace trov::race
