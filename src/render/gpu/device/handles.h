#pragma once

#include <cstdint>
#include <memory>

#include "core/sdl/texture.h"

struct SDL_GPUBuffer;
struct SDL_GPUCommandBuffer;
struct SDL_GPUDevice;
struct SDL_GPUGraphicsPipeline;
struct SDL_GPUSampler;
struct SDL_GPUShader;
struct SDL_GPUTexture;
struct SDL_GPUTransferBuffer;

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

/// In pixels.
struct Size {
    int width = 0;
    int height = 0;

    bool positive() const { return width > 0 && height > 0; }
    bool operator==(const Size&) const = default;
};

}  // namespace trov::render
