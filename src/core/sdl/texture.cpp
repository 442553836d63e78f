/*
 * Makes RGBA textures through one helper that sets blending and scaling alike, and hands each out
 * in an owner that destroys it.
 */
#include "core/sdl/texture.h"

#include <SDL3/SDL_render.h>

namespace trov::sdl {
namespace {

Texture create(SDL_Renderer* renderer, SDL_TextureAccess access, int width, int height) {
    Texture texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, access, width, height));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_SCALEMODE_LINEAR);
    }
    return texture;
}

}  // namespace

void TextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

Texture upload_texture(SDL_Renderer* renderer, std::uint32_t width, std::uint32_t height,
                       std::span<const std::uint32_t> pixels) {
    // The product is taken in 64 bits: 65536 by 65536 would wrap to 0 in 32 and let too few pixels
    // pass.
    if (pixels.empty() || pixels.size() < std::uint64_t{width} * height) {
        return nullptr;
    }
    Texture texture = create(renderer, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture) {
        // The last argument is the length of a row in bytes: 256 pixels of 4 bytes make 1024.
        SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), width * sizeof pixels[0]);
    }
    return texture;
}

Texture create_target(SDL_Renderer* renderer, int width, int height) {
    return create(renderer, SDL_TEXTUREACCESS_TARGET, width, height);
}

}  // namespace trov::sdl
