/*
 * Measures how the letterboxed canvas sits in the window and lets drawing reach into the bars
 * around it. `window_space` takes the measurements while the logical presentation is on, and `fit`
 * passes them to the controls. `draw_in_window_space` turns the presentation off for one callback
 * and restores it from the same measurements, so these must be taken beforehand.
 */
#include "app/touch/window_space.h"

#include <SDL3/SDL_render.h>

#include <cmath>

namespace trov {
namespace {

using Edges = TouchControls::Edges;

// Needs both corners, so one failed conversion gives no edges at all. Points in the bars fall
// outside the canvas: with a 640 wide canvas centred at scale 1 in a 780 wide window, left is -70
// and right is 710.
std::optional<Edges> to_canvas(SDL_Renderer* renderer, UiRect in_window) {
    Edges e;
    if (SDL_RenderCoordinatesFromWindow(renderer, in_window.x, in_window.y, &e.left, &e.top) &&
        SDL_RenderCoordinatesFromWindow(renderer, in_window.right(), in_window.bottom(), &e.right,
                                        &e.bottom)) {
        return e;
    }
    return std::nullopt;
}

std::optional<Edges> window_edges(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_GetRenderWindow(renderer);
    int width = 0;
    int height = 0;
    if (!window || !SDL_GetWindowSize(window, &width, &height)) {
        return std::nullopt;
    }
    return to_canvas(renderer, {0, 0, static_cast<float>(width), static_cast<float>(height)});
}

}  // namespace

// Passes on only what could be measured; for the rest the controls keep what they had.
void WindowSpace::fit(TouchControls& controls) const {
    if (logical) {
        controls.set_game_area(static_cast<float>(logical_w), static_cast<float>(logical_h));
    }
    if (screen) {
        controls.set_screen(screen->left, screen->top, screen->right, screen->bottom);
    }
    if (insets) {
        controls.set_insets(insets->left, insets->top, insets->right, insets->bottom);
    }
}

WindowSpace window_space(SDL_Renderer* renderer, UiRect safe_window) {
    WindowSpace space;
    SDL_RendererLogicalPresentation mode = SDL_LOGICAL_PRESENTATION_DISABLED;
    SDL_FRect shown{};
    SDL_GetRenderLogicalPresentation(renderer, &space.logical_w, &space.logical_h, &mode);
    // Besides a missing canvas, this rules out a zero width, by which the lines below would
    // divide.
    if (mode == SDL_LOGICAL_PRESENTATION_DISABLED || space.logical_w < 1 ||
        !SDL_GetRenderLogicalPresentationRect(renderer, &shown) || shown.w <= 0) {
        return {};
    }
    space.logical = true;
    space.mode = mode;
    // A 640 wide canvas shown 1280 pixels wide from x = 100 gives a scale of 2 and an offset of 50
    // canvas units.
    space.scale = shown.w / static_cast<float>(space.logical_w);
    space.offset = Vec2{shown.x, shown.y} / space.scale;
    space.screen = window_edges(renderer);

    if (space.screen && safe_window.w > 0 && safe_window.h > 0) {
        if (const std::optional<Edges> safe = to_canvas(renderer, safe_window)) {
            const Edges& screen = *space.screen;
            // Distances inwards from each window edge, so right and bottom are subtracted the
            // other way round.
            space.insets = Edges{safe->left - screen.left, safe->top - screen.top,
                                 screen.right - safe->right, screen.bottom - safe->bottom};
        }
    }
    return space;
}

void draw_in_window_space(SDL_Renderer* renderer, const WindowSpace& space,
                          const WholeWindowDrawing& draw) {
    if (space.logical) {
        // Without the presentation, coordinates start at the window's corner; the scale set next
        // keeps canvas units the same size, and the offset given to `draw` makes up for the moved
        // origin.
        SDL_SetRenderLogicalPresentation(renderer, 0, 0, SDL_LOGICAL_PRESENTATION_DISABLED);
        SDL_SetRenderScale(renderer, space.scale, space.scale);
    }
    clip_to_whole_window(renderer);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    draw(space.offset.x, space.offset.y);

    SDL_SetRenderDrawBlendMode(renderer, blend);
    SDL_SetRenderClipRect(renderer, nullptr);
    if (space.logical) {
        SDL_SetRenderScale(renderer, 1, 1);
        SDL_SetRenderLogicalPresentation(renderer, space.logical_w, space.logical_h,
                                         static_cast<SDL_RendererLogicalPresentation>(space.mode));
    }
}

void clip_to_whole_window(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    Vec2 scale{1, 1};
    SDL_GetRenderOutputSize(renderer, &width, &height);
    SDL_GetRenderScale(renderer, &scale.x, &scale.y);
    // The clip is in scaled units and rounded up, so that a partial last unit stays inside: 1081
    // pixels at scale 2 give 541, not 540.
    const SDL_Rect whole{0, 0, static_cast<int>(std::ceil(width / scale.x)),
                         static_cast<int>(std::ceil(height / scale.y))};
    SDL_SetRenderClipRect(renderer, &whole);
}

}  // namespace trov
