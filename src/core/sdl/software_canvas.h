#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace trov::sdl {

/// A 2D renderer that draws into memory and needs no window. It starts opaque black.
class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height);

    /// Null when SDL could not make the surface or the renderer.
    SDL_Renderer* renderer() const { return renderer_.get(); }

    /// What has been drawn so far, as RGBA rows from the top down.
    std::vector<std::uint32_t> pixels() const;

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
};

}  // namespace trov::sdl
