#pragma once

#include <cstdint>
#include <memory>

struct SDL_GPUBuffer;
struct SDL_GPUCommandBuffer;
struct SDL_GPUDevice;
struct SDL_GPUGraphicsPipeline;
struct SDL_GPUSampler;
struct SDL_GPUShader;
struct SDL_GPUTexture;
struct SDL_GPUTransferBuffer;
struct SDL_Renderer;
struct SDL_Texture;

namespace trov::render {

/// Hands an object back to its device, which frees it once the GPU is done with it.
struct GpuRelease {
    SDL_GPUDevice* device = nullptr;

    void operator()(SDL_GPUBuffer* buffer) const;
    void operator()(SDL_GPUGraphicsPipeline* pipeline) const;
    void operator()(SDL_GPUSampler* sampler) const;
    void operator()(SDL_GPUShader* shader) const;
    void operator()(SDL_GPUTexture* texture) const;
    void operator()(SDL_GPUTransferBuffer* buffer) const;
};

/// The one owner of a GPU object. It must not outlive the device.
template <class T>
using Owned = std::unique_ptr<T, GpuRelease>;

template <class T>
Owned<T> own(SDL_GPUDevice* device, T* object) {
    return Owned<T>(object, GpuRelease{device});
}

struct ScreenTextureRelease {
    void operator()(SDL_Texture* texture) const;
};

/// The one owner of a texture of the 2D renderer.
using ScreenTexture = std::unique_ptr<SDL_Texture, ScreenTextureRelease>;

/// In pixels.
struct Size {
    int width = 0;
    int height = 0;

    bool positive() const { return width > 0 && height > 0; }
    bool operator==(const Size&) const = default;
};

}  // namespace trov::render
