#pragma once

#include <SDL3/SDL_render.h>

#include <memory>
#include <string>

#include "core/sdl/software_canvas.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::race::test {

// Pictures of the race's 2D drawing, from the sample disc, for tests to look at.

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using trov::test::sample_vfs;

/// A software canvas of 1280 by 720 over a dark road-grey backdrop.
class Canvas {
public:
    Canvas();
    SDL_Renderer* renderer() const { return canvas_.renderer(); }
    void clear() const;
    std::vector<std::uint32_t> pixels() const { return canvas_.pixels(); }

    /// Writes the picture into the folder named by TROV_PICTURES, when it is set.
    void keep(const std::string& name) const;

    /// How many pixels of a screen rectangle are near a colour.
    int count_near(const SDL_FRect& area, std::uint32_t rgb, int tolerance = 40) const;

private:
    sdl::SoftwareCanvas canvas_{kWidth, kHeight};
};

}  // namespace trov::race::test
