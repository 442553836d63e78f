#pragma once

#include <SDL3/SDL_rect.h>

namespace trov::race_screen {

/// The centred 4:3 frame of a canvas, where the race menus lay out their 640 by 448 pages.
inline SDL_FRect menu_frame(float canvas_width, float canvas_height) {
    const float w = canvas_height * 4 / 3;
    return {(canvas_width - w) / 2, 0, w, canvas_height};
}

/// A point of the canvas in the page coordinates of a menu drawn into `frame`: 640 by 448, with y
/// growing upwards.
inline SDL_FPoint page_point(const SDL_FRect& frame, float x, float y) {
    return {(x - frame.x) * 640 / frame.w, 448 - (y - frame.y) * 448 / frame.h};
}

}  // namespace trov::race_screen
