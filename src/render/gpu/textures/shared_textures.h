#pragma once

#include <cstdint>
#include <map>

#include "core/bytes/content_hash.h"
#include "render/gpu/device/handles.h"

namespace trov::render {

class Uploader;

/// One GPU texture for each distinct picture, freed with its last user. Main thread only.
class SharedTextures {
public:
    explicit SharedTextures(SDL_GPUDevice* device) : device_(device) {}
    ~SharedTextures();
    SharedTextures(const SharedTextures&) = delete;
    SharedTextures& operator=(const SharedTextures&) = delete;

    /// The texture of these pixels, or null. A new one is queued, with its mip levels, on
    /// `uploader`, which the caller submits. Without `hash` the pixels are hashed here.
    SDL_GPUTexture* acquire(Uploader& uploader, std::uint32_t width, std::uint32_t height,
                            const std::uint32_t* pixels, const ContentHash* hash);

    /// Gives up one use. A texture that is not shared is freed at once.
    void release(SDL_GPUTexture* texture);

    /// Makes the caller the sole owner, free to change the contents; false while others use it.
    bool take(SDL_GPUTexture* texture);

private:
    struct TextureKey {
        std::uint32_t width;
        std::uint32_t height;
        ContentHash hash;

        auto operator<=>(const TextureKey&) const = default;
    };

    struct Users {
        TextureKey key;
        std::uint32_t refs;
    };

    SDL_GPUDevice* device_;
    std::map<TextureKey, SDL_GPUTexture*> textures_;
    std::map<SDL_GPUTexture*, Users> texture_refs_;
};

}  // namespace trov::render
