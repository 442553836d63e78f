#pragma once

#include <cstdint>
#include <memory>
#include <span>

struct SDL_Renderer;
struct SDL_Texture;

// Textures of SDL's 2D renderer. One must be released before the renderer that made it.

namespace trov::sdl {

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
};

using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;

/// A blended, linearly scaled picture of RGBA pixels; null when SDL fails or pixels are missing.
Texture upload_texture(SDL_Renderer* renderer, std::uint32_t width, std::uint32_t height,
                       std::span<const std::uint32_t> pixels);

/// A linearly scaled RGBA render target; null when SDL fails.
Texture create_target(SDL_Renderer* renderer, int width, int height);

}  // namespace trov::sdl
