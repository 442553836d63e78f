#pragma once

#include <SDL3/SDL_rect.h>

#include <optional>
#include <vector>

#include "menu/pages/element_draw.h"

namespace trov::menu {

/// Lays the menu canvas, whose y points up, over a rectangle of the render target.
struct CanvasMapping {
    SDL_FRect target;

    /// Target pixels per canvas unit.
    float scale_x() const { return target.w / kCanvasWidth; }
    float scale_y() const { return target.h / kCanvasHeight; }

    SDL_FPoint point(Vec2 canvas) const;
    SDL_FRect rect(const Box& box) const;

    /// Where `own_box`, or the request's replacement for it, ends up once moved and scaled.
    SDL_FRect rect(const ElementDraw& draw, const Box& own_box) const;
};

/// In whole pixels, for clipping.
SDL_Rect pixel_rect(const SDL_FRect& rect);

/// The lowest edge on the target of the draws that show a text and of the cards that hold such
/// draws; none when no draw shows a text. What is laid over a menu keeps below it to cover none
/// of the menu's words.
std::optional<float> lowest_text(const std::vector<ElementDraw>& draws,
                                 const CanvasMapping& canvas);

}  // namespace trov::menu
