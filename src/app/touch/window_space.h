#pragma once

#include <functional>
#include <optional>

#include "input/touch/touch_controls.h"

struct SDL_Renderer;

namespace trov {

/// How the letterboxed canvas lies in the window, in canvas units.
struct WindowSpace {
    /// The renderer presents a canvas; otherwise the rest keeps its defaults.
    bool logical = false;
    int logical_w = 0;
    int logical_h = 0;
    int mode = 0;
    /// Pixels to a canvas unit.
    float scale = 1;
    /// From the window's corner to the canvas's.
    Vec2 offset;
    std::optional<TouchControls::Edges> screen;
    std::optional<TouchControls::Edges> insets;

    /// Gives the controls this game area, screen and insets.
    void fit(TouchControls& controls) const;
};

/// `safe_window` is in window coordinates, and empty when unknown.
WindowSpace window_space(SDL_Renderer* renderer, UiRect safe_window);

/// Takes the offset to add to canvas coordinates.
using WholeWindowDrawing = std::function<void(float x, float y)>;

/// Runs the drawing at the canvas's scale, with blending, but free to reach into the bars.
void draw_in_window_space(SDL_Renderer* renderer, const WindowSpace& space,
                          const WholeWindowDrawing& draw);

void clip_to_whole_window(SDL_Renderer* renderer);

}  // namespace trov
