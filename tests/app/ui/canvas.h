#pragma once

#include <SDL3/SDL_render.h>

#include <bit>

#include "app/ui/ui.h"
#include "core/sdl/software_canvas.h"

namespace trov::test {

/// A cleared Ui that draws into memory at `scale` pixels to the unit.
class Canvas {
public:
    explicit Canvas(int scale = 1)
        : width_(640 * scale), surface_(width_, 360 * scale), ui_(surface_.renderer()) {
        SDL_SetRenderScale(surface_.renderer(), scale, scale);
        ui_.clear();
    }

    Ui& ui() { return ui_; }

    /// Every pixel, row by row, 640 times `scale` to a row.
    std::vector<Color> pixels() const {
        const std::vector<std::uint32_t> words = surface_.pixels();
        std::vector<Color> colors(words.size());
        for (std::size_t i = 0; i < words.size(); ++i) {
            colors[i] = std::bit_cast<Color>(words[i]);
        }
        return colors;
    }

    Color at(int x, int y) const {
        return std::bit_cast<Color>(surface_.pixels().at(y * width_ + x));
    }

    /// The box around everything drawn, in pixels.
    UiRect ink() const {
        const std::vector<std::uint32_t> pixels = surface_.pixels();
        UiRect box;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            if (std::bit_cast<Color>(pixels[i]).r != colors::kBackground.r) {
                const UiRect pixel(i % width_, i / width_, 1, 1);
                box = box.w > 0 ? box.united(pixel) : pixel;
            }
        }
        return box;
    }

private:
    int width_;
    sdl::SoftwareCanvas surface_;
    Ui ui_;
};

}  // namespace trov::test
