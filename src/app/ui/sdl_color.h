/*
 * Hands Color values to SDL, as floats where 255 becomes 1.0, or unchanged as the renderer's draw
 * colour.
 */
#pragma once

#include <SDL3/SDL_render.h>

#include "core/color/color.h"

namespace trov {

inline SDL_FColor to_sdl(Color color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

inline void set_draw_color(SDL_Renderer* renderer, Color color) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
}

}  // namespace trov
