#pragma once

#include <SDL3/SDL_render.h>

#include "menu/pages/canvas_mapping.h"

namespace trov::menu {

/// Clockwise from the top left, as `draw_quad` takes them.
std::array<SDL_FPoint, 4> corners_of(const SDL_FRect& rect);

/// `texture` may be null.
void draw_quad(SDL_Renderer* renderer, SDL_Texture* texture, const std::array<SDL_Vertex, 4>& quad);

/// Draws a glow, sheen, ring or shape; any other effect is drawn as a fill.
void draw_effect(SDL_Renderer* renderer, const ElementDraw& draw, const CanvasMapping& canvas);

}  // namespace trov::menu
