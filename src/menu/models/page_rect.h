#pragma once

#include <SDL3/SDL_rect.h>

#include <algorithm>

#include "menu/files/element.h"
#include "menu/pages/menu_canvas.h"

namespace trov::menu::models {

/// A rectangle of the page (640 by 448, y down from the top) on the screen, given where the
/// element's box landed there. A box without size counts as one unit wide and tall.
inline SDL_FRect page_rect(const Element& element, const SDL_FRect& rect, float px, float py,
                           float pw, float ph) {
    const float w = element.w > 1 ? element.w : 1;
    const float h = element.h > 1 ? element.h : 1;
    const float sx = rect.w / w;
    const float sy = rect.h / h;
    const float top = kCanvasHeight - element.y - element.h;
    return {rect.x + (px - element.x) * sx, rect.y + (py - top) * sy, pw * sx, ph * sy};
}

inline SDL_FRect whole_page(const Element& element, const SDL_FRect& rect) {
    return page_rect(element, rect, 0, 0, kCanvasWidth, kCanvasHeight);
}

/// The width over the height of a picture `w` by `h` on the page, as the menu canvas's sharper
/// picture stretches it when one is passed.
inline float picture_aspect(float w, float h, const MenuCanvas* canvas) {
    float aspect = w / std::max(h, 1.0f);
    if (canvas) {
        aspect *= (static_cast<float>(canvas->height()) / kCanvasHeight) /
                  (static_cast<float>(canvas->width()) / kCanvasWidth);
    }
    return aspect;
}

}  // namespace trov::menu::models
