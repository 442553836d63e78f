#pragma once

#include <SDL3/SDL_render.h>

#include <memory>

#include "app/ui/ui.h"

namespace trov::test {

/// A cleared Ui that draws into memory at `scale` pixels to the unit.
class Canvas {
public:
    explicit Canvas(int scale = 1)
        : surface_(SDL_CreateSurface(640 * scale, 360 * scale, SDL_PIXELFORMAT_RGBA32),
                   SDL_DestroySurface),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get()), SDL_DestroyRenderer),
          ui_(renderer_.get()) {
        SDL_SetRenderScale(renderer_.get(), scale, scale);
        ui_.clear();
    }

    Ui& ui() { return ui_; }

    Color at(int x, int y) {
        SDL_FlushRenderer(renderer_.get());
        Color color;
        SDL_ReadSurfacePixel(surface_.get(), x, y, &color.r, &color.g, &color.b, &color.a);
        return color;
    }

    /// The box around everything drawn, in pixels.
    UiRect ink() {
        SDL_FlushRenderer(renderer_.get());
        const auto* pixels = static_cast<const Color*>(surface_->pixels);
        UiRect box;
        for (int i = 0; i < surface_->w * surface_->h; ++i) {
            if (pixels[i].r != colors::kBackground.r) {
                const UiRect pixel(i % surface_->w, i / surface_->w, 1, 1);
                box = box.w > 0 ? box.united(pixel) : pixel;
            }
        }
        return box;
    }

private:
    std::unique_ptr<SDL_Surface, decltype(&SDL_DestroySurface)> surface_;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer_;
    Ui ui_;
};

}  // namespace trov::test
