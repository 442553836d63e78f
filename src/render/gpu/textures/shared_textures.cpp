/*
 * Hands out one texture for each distinct size and content, keeping two maps in step: picture to
 * texture, and texture back to its picture and use count. `acquire` fills both, and `take`, which
 * `release` goes through as well, empties both when the last user leaves. A null texture enters
 * neither map.
 */
#include "render/gpu/textures/shared_textures.h"

#include "render/gpu/uploads/uploader.h"

namespace trov::render {

SharedTextures::~SharedTextures() {
    for (const auto& [key, texture] : textures_) {
        GpuRelease{device_}(texture);
    }
}

SDL_GPUTexture* SharedTextures::acquire(Uploader& uploader, std::uint32_t width,
                                        std::uint32_t height, const std::uint32_t* pixels,
                                        const ContentHash* hash) {
    if (width == 0 || height == 0) {
        return nullptr;
    }
    const TextureKey key{width, height,
                         hash ? *hash : content_hash(pixels, std::size_t{width} * height * 4)};
    if (const auto found = textures_.find(key); found != textures_.end()) {
        ++texture_refs_.at(found->second).refs;
        return found->second;
    }
    SDL_GPUTexture* texture = uploader.texture_rgba(width, height, pixels, true).release();
    if (texture) {
        textures_.emplace(key, texture);
        texture_refs_.emplace(texture, Users{key, 1});
    }
    return texture;
}

void SharedTextures::release(SDL_GPUTexture* texture) {
    if (!texture) {
        return;
    }
    if (take(texture)) {
        GpuRelease{device_}(texture);
    } else {
        --texture_refs_.at(texture).refs;
    }
}

bool SharedTextures::take(SDL_GPUTexture* texture) {
    const auto found = texture_refs_.find(texture);
    if (found == texture_refs_.end()) {
        return true;
    }
    if (found->second.refs > 1) {
        return false;
    }
    // The picture is forgotten before its texture changes or goes, so a later `acquire` of the
    // same pixels makes a new one. The key lives in the other map's entry, so that entry must be
    // erased second.
    textures_.erase(found->second.key);
    texture_refs_.erase(found);
    return true;
}

}  // namespace trov::render
