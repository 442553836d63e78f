/*
 * Draws what lies over or instead of the menus: the status page, the debug overlay and the title
 * page's exit button. The button is first placed, then drawn with that same rectangle.
 */
#include "menu/screens/picture/menu_overlay.h"

#include <SDL3/SDL_render.h>

#include "app/touch/touch_overlay.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "menu/screens/picture/exit_button.h"
#include "menu/screens/picture/menu_picture.h"

namespace trov::menu::screens {
namespace {

constexpr std::size_t kPagePiece = 9;

void draw_button(Ui& ui, const UiRect& rect, bool pressed) {
    ui.button(rect, "TROV menu", pressed);
    // Before any move clear of the controls, a button in a wide bar ends 24 units above the
    // canvas's bottom and gets the hint; one in a narrow bar ends 6 above it and does not.
    const float hint_room = rect.y + rect.h + 12;
    if (!ui.touch && ui.height >= hint_room) {
        ui.text_center_in(rect.x, rect.w, rect.y + rect.h + 4, "SELECT", colors::kDim);
    }
}

}  // namespace

void draw_status_page(Ui& ui, std::string_view title, const std::string& error) {
    ui.header(title, "");
    ui.text(8, 40, error.empty() ? "loading..." : error, colors::kBad);
    ui.footer("{Triangle}: back");
}

void draw_debug_overlay(Ui& ui, const std::string& language, const std::string& page,
                        const MenuMessages& messages) {
    ui.text(4, 4, language, colors::kDim);
    float y = 18;
    // A name of 20 characters gives pieces at 0, 9 and 18, drawn at y 18, 28 and 38.
    for (std::size_t at = 0; at < page.size(); at += kPagePiece, y += 10) {
        ui.text(4, y, page.substr(at, kPagePiece), colors::kDim);
    }
    const SDL_FRect area = menu_area(ui.width, ui.height);
    y = ui.height - 12;
    const auto& lines = messages.messages();
    // On a canvas 448 high the lines sit at 436, 426, 416, 406 and 396, so a burst shows five at
    // most.
    for (auto line = lines.rbegin(); line != lines.rend() && y > ui.height - 60; ++line, y -= 10) {
        ui.text(area.x + 4, y, line->text, colors::kAccent);
    }
}

UiRect place_exit_button(const Ui& ui, const TouchOverlay& touch) {
    float window_left = 0;
    float window_top = 0;
    if (!SDL_RenderCoordinatesFromWindow(ui.renderer, 0, 0, &window_left, &window_top)) {
        // Without a conversion the window is taken to begin at the canvas's edge.
        window_left = 0;
    }
    const UiRect rect = exit_button_rect(ui.width, ui.height, window_left);
    return touch.controls.clear_above(rect);
}

void draw_exit_button(Ui& ui, const TouchOverlay& touch, const UiRect& rect, bool pressed) {
    if (rect.x >= 0) {
        draw_button(ui, rect, pressed);
        return;
    }
    touch.draw_whole_window(ui, [&](float x, float y) {
        draw_button(ui, rect.moved({x, y}), pressed);
    });
}

}  // namespace trov::menu::screens
