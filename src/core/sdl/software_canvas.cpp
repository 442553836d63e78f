/*
 * Pairs a surface in memory with a software renderer that draws into it, and copies the pixels out
 * on request.
 */
#include "core/sdl/software_canvas.h"

#include <SDL3/SDL_render.h>

namespace trov::sdl {

// The renderer is made from the surface, so it is declared after it and thus destroyed first.
SoftwareCanvas::SoftwareCanvas(int width, int height)
    : surface_(SDL_CreateSurface(width, height, SDL_PIXELFORMAT_ABGR8888), SDL_DestroySurface),
      renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr,
                SDL_DestroyRenderer) {
    if (renderer_) {
        SDL_SetRenderDrawColor(renderer(), 0, 0, 0, 255);
        SDL_RenderClear(renderer());
    }
}

std::vector<std::uint32_t> SoftwareCanvas::pixels() const {
    std::vector<std::uint32_t> pixels;
    if (!renderer_) {
        return pixels;
    }
    // SDL queues drawing commands; without the flush the surface could lack the latest ones.
    SDL_FlushRenderer(renderer());
    for (int y = 0; y < surface_->h; ++y) {
        // Rows are stepped by pitch, in bytes, as a row may be padded beyond its width.
        const auto* start =
            static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const auto* row = reinterpret_cast<const std::uint32_t*>(start);
        pixels.insert(pixels.end(), row, row + surface_->w);
    }
    return pixels;
}

}  // namespace trov::sdl
