#pragma once

// Making textures and buffers. Each function gives null on failure and leaves the reason in
// SDL's error text.

#include <SDL3/SDL_gpu.h>
#include <SDL3/SDL_render.h>

#include <cstdint>
#include <span>

#include "render/gpu/device/handles.h"

namespace trov::render {

constexpr SDL_GPUTextureFormat kRgba8 = SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM;
constexpr SDL_GPUTextureUsageFlags kSampledTarget =
    SDL_GPU_TEXTUREUSAGE_SAMPLER | SDL_GPU_TEXTUREUSAGE_COLOR_TARGET;

struct TextureSpec {
    SDL_GPUTextureFormat format = kRgba8;
    SDL_GPUTextureUsageFlags usage = kSampledTarget;
    SDL_GPUSampleCount samples = SDL_GPU_SAMPLECOUNT_1;
    std::uint32_t levels = 1;
    bool cube = false;
};

/// Counts as a submission towards the next wait for the GPU (`note_gpu_submits`), as SDL hands
/// a new texture's layout to the GPU in a command buffer of its own. Main thread only.
Owned<SDL_GPUTexture> make_texture(SDL_GPUDevice* device, Size size, const TextureSpec& spec = {});
Owned<SDL_GPUBuffer> make_buffer(SDL_GPUDevice* device, SDL_GPUBufferUsageFlags usage,
                                 std::uint32_t size);
Owned<SDL_GPUTransferBuffer> make_transfer(SDL_GPUDevice* device, SDL_GPUTransferBufferUsage usage,
                                           std::uint32_t size);

/// Lets the 2D renderer draw (or draw into) an RGBA8 GPU texture, which must outlive the result.
/// Logs a failure.
sdl::Texture wrap_texture(SDL_Renderer* renderer, SDL_GPUTexture* texture, int width, int height,
                          SDL_TextureAccess access);

/// The top-left part of a texture's first level.
SDL_GPUTextureRegion top_left(SDL_GPUTexture* texture, Size size);

template <class T, std::size_t N>
std::uint32_t byte_size(std::span<T, N> items) {
    return static_cast<std::uint32_t>(items.size_bytes());
}

/// A vertex or index buffer that only grows, so that steady frames allocate nothing.
class GrowingBuffer {
public:
    explicit GrowingBuffer(SDL_GPUBufferUsageFlags usage) : usage_(usage) {}

    /// Makes room for `size` bytes. Growing loses the contents.
    bool reserve(SDL_GPUDevice* device, std::uint32_t size);
    /// Takes over a buffer of a fixed size; the next `reserve` replaces it.
    void adopt(Owned<SDL_GPUBuffer> buffer);

    bool holds(std::uint32_t size) const { return buffer_ && capacity_ >= size; }
    SDL_GPUBuffer* get() const { return buffer_.get(); }

private:
    SDL_GPUBufferUsageFlags usage_;
    Owned<SDL_GPUBuffer> buffer_;
    std::uint32_t capacity_ = 0;
};

/// New contents for the start of a buffer.
struct BufferUpload {
    SDL_GPUBuffer* buffer = nullptr;
    const void* data = nullptr;
    std::uint32_t size = 0;
};

/// A reusable transfer buffer for data that changes every frame. Everything is cycled, so a
/// buffer that an earlier frame still reads gets fresh storage.
class FrameStaging {
public:
    /// Copies the data in. Follow it with `record` of the same uploads.
    bool fill(SDL_GPUDevice* device, std::span<const BufferUpload> uploads);
    void record(SDL_GPUCommandBuffer* commands, std::span<const BufferUpload> uploads) const;

private:
    Owned<SDL_GPUTransferBuffer> transfer_;
    std::uint32_t capacity_ = 0;
};

}  // namespace trov::render
