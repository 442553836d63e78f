/*
 * Asks SDL for sizes and the refresh rate, and reads or paints the renderer's output directly.
 * `set_canvas` sets up the letterboxed canvas, and `WithoutCanvas` suspends whatever presentation
 * is set while pixel coordinates are needed. Both read-backs go through `read_pixels`, whose
 * surface frees itself.
 */
#include "app/loop/window_pixels.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "video/png.h"

namespace trov {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_DestroySurface)>;

Surface read_pixels(SDL_Renderer* renderer, const SDL_Rect* area) {
    return {SDL_RenderReadPixels(renderer, area), SDL_DestroySurface};
}

/// Half the chord of a circle at that distance from its centre.
float half_chord(float radius, float distance) {
    // Beyond the radius the difference is negative, and `max` makes the chord 0 instead of NaN. A
    // radius of 5 at distance 3 gives 4.
    return std::sqrt(std::max(radius * radius - distance * distance, 0.0f));
}

}  // namespace

PixelSize output_size(SDL_Renderer* renderer) {
    PixelSize size;
    SDL_GetRenderOutputSize(renderer, &size.w, &size.h);
    return size;
}

PixelSize window_size_in_pixels(SDL_Window* window) {
    PixelSize size;
    SDL_GetWindowSizeInPixels(window, &size.w, &size.h);
    return size;
}

PixelSize window_size(SDL_Window* window) {
    PixelSize size;
    SDL_GetWindowSize(window, &size.w, &size.h);
    return size;
}

float refresh_rate(SDL_Window* window) {
    const SDL_DisplayMode* mode = SDL_GetCurrentDisplayMode(SDL_GetDisplayForWindow(window));
    // The mode is null when SDL cannot tell the display's.
    return mode ? std::max(mode->refresh_rate, 0.0f) : 0;
}

WithoutCanvas::WithoutCanvas(SDL_Renderer* renderer) : renderer_(renderer) {
    // The settings are saved before they are switched off, since the destructor puts them back.
    SDL_GetRenderLogicalPresentation(renderer_, &size_.w, &size_.h, &mode_);
    SDL_SetRenderLogicalPresentation(renderer_, 0, 0, SDL_LOGICAL_PRESENTATION_DISABLED);
}

WithoutCanvas::~WithoutCanvas() {
    SDL_SetRenderLogicalPresentation(renderer_, size_.w, size_.h, mode_);
}

bool set_canvas(SDL_Renderer* renderer, PixelSize size) {
    PixelSize current;
    SDL_RendererLogicalPresentation mode = SDL_LOGICAL_PRESENTATION_DISABLED;
    SDL_GetRenderLogicalPresentation(renderer, &current.w, &current.h, &mode);
    if (current == size && mode == SDL_LOGICAL_PRESENTATION_LETTERBOX) {
        return false;
    }
    SDL_SetRenderLogicalPresentation(renderer, size.w, size.h, SDL_LOGICAL_PRESENTATION_LETTERBOX);
    return true;
}

Bytes read_back_png(SDL_Renderer* renderer) {
    const Surface drawn = read_pixels(renderer, nullptr);
    if (!drawn) {
        return {};
    }
    // Widened before multiplying, so the product is not computed in `int`.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(drawn->w) * drawn->h);
    // RGBA32 names the order of the bytes in memory, the same on any machine; the rows are packed
    // without padding.
    if (!SDL_ConvertPixels(drawn->w, drawn->h, drawn->format, drawn->pixels, drawn->pitch,
                           SDL_PIXELFORMAT_RGBA32, pixels.data(), 4 * drawn->w)) {
        return {};
    }
    return video::encode_png(drawn->w, drawn->h, pixels);
}

void wait_for_gpu(SDL_Renderer* renderer) {
    PixelSize size;
    SDL_GetCurrentRenderOutputSize(renderer, &size.w, &size.h);
    // The read has to wait for the drawing before it, so one pixel is enough. The whole output is
    // read only if that fails.
    const SDL_Rect centre{size.w / 2, size.h / 2, 1, 1};
    if (!read_pixels(renderer, &centre)) {
        read_pixels(renderer, nullptr);
    }
}

void draw_phone_mask(SDL_Renderer* renderer) {
    const WithoutCanvas in_pixels(renderer);
    const auto [w, h] = output_size(renderer);
    const float scale = h / 1080.0f;
    std::vector<SDL_FRect> rows;

    const float corner = 113 * scale;
    for (float y = 0; y < std::trunc(corner); ++y) {
        // Measured at the middle of the pixel row. At a height of 1080 the top row lies 112.5 from
        // the circle's centre, its half chord is about 10.6, and 102.4 pixels are cut at each
        // side.
        const float cut = corner - half_chord(corner, corner - y - 0.5f);
        // The same cut serves the row at the top and its mirror at the bottom.
        for (const float row : {y, h - 1 - y}) {
            rows.push_back({0, row, cut, 1});
            rows.push_back({w - cut, row, cut, 1});
        }
    }
    const float hole = 16 * scale;
    for (float y = -std::trunc(hole); y <= hole; ++y) {
        const float half = half_chord(hole, y);
        // One row of the camera hole, a disc centred 40 scaled pixels from the left at half the
        // height.
        rows.push_back({40 * scale - half, h / 2.0f + y, 2 * half, 1});
    }

    // A clip left from earlier drawing would cut off parts of the mask.
    SDL_SetRenderClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderFillRects(renderer, rows.data(), static_cast<int>(rows.size()));
}

}  // namespace trov
