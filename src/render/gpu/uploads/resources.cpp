/*
 * Creates GPU textures, buffers and transfer buffers as owning handles, and moves per-frame data
 * into buffers through a reused staging area. `FrameStaging::fill` packs the uploads one after
 * another into mapped memory, and `record` then walks the same list to work out the same offsets,
 * so both must see equal sizes in equal order. Both growing stores double their capacity, and fall
 * back to a capacity of zero when creation fails.
 */
#include "render/gpu/uploads/resources.h"

#include <algorithm>

#include "core/log/log.h"
#include "render/gpu/uploads/uploader.h"

namespace trov::render {
namespace {

/// The largest side that Vulkan's and Metal's desktop devices all take.
constexpr int kMaxTextureSide = 16384;

// Rounds up to a multiple of 16, so each upload starts on such an offset: 20 bytes take 32, 16
// take 16 and none take none. `fill` and `record` must both step by this amount.
std::uint32_t staged_size(const BufferUpload& upload) {
    return (upload.size + 15u) & ~15u;
}

}  // namespace

Owned<SDL_GPUTexture> make_texture(SDL_GPUDevice* device, Size size, const TextureSpec& spec) {
    // SDL checks the size only in its debug mode, and a driver need not check it at all.
    if (!size.positive() || std::max(size.width, size.height) > kMaxTextureSide) {
        SDL_SetError("a texture's sides must be 1 to %d pixels", kMaxTextureSide);
        return {};
    }
    SDL_GPUTextureCreateInfo info{};
    info.type = spec.cube ? SDL_GPU_TEXTURETYPE_CUBE : SDL_GPU_TEXTURETYPE_2D;
    info.format = spec.format;
    info.usage = spec.usage;
    info.width = static_cast<Uint32>(size.width);
    info.height = static_cast<Uint32>(size.height);
    // A cube is six layers, one for each face; a flat texture is a single layer.
    info.layer_count_or_depth = spec.cube ? 6 : 1;
    info.num_levels = spec.levels;
    info.sample_count = spec.samples;
    Owned<SDL_GPUTexture> texture = own(device, SDL_CreateGPUTexture(device, &info));
    if (texture) {
        note_gpu_submits(device, 1, 0);
    }
    return texture;
}

Owned<SDL_GPUBuffer> make_buffer(SDL_GPUDevice* device, SDL_GPUBufferUsageFlags usage,
                                 std::uint32_t size) {
    SDL_GPUBufferCreateInfo info{};
    info.usage = usage;
    info.size = size;
    return own(device, SDL_CreateGPUBuffer(device, &info));
}

Owned<SDL_GPUTransferBuffer> make_transfer(SDL_GPUDevice* device, SDL_GPUTransferBufferUsage usage,
                                           std::uint32_t size) {
    SDL_GPUTransferBufferCreateInfo info{};
    info.usage = usage;
    info.size = size;
    return own(device, SDL_CreateGPUTransferBuffer(device, &info));
}

sdl::Texture wrap_texture(SDL_Renderer* renderer, SDL_GPUTexture* texture, int width, int height,
                          SDL_TextureAccess access) {
    const SDL_PropertiesID props = SDL_CreateProperties();
    // SDL names this format from the highest bits of the word down, so on a little-endian machine
    // its bytes lie in memory as R, G, B, A, as in an RGBA8 GPU texture.
    SDL_SetNumberProperty(props, SDL_PROP_TEXTURE_CREATE_FORMAT_NUMBER, SDL_PIXELFORMAT_ABGR8888);
    SDL_SetNumberProperty(props, SDL_PROP_TEXTURE_CREATE_ACCESS_NUMBER, access);
    SDL_SetNumberProperty(props, SDL_PROP_TEXTURE_CREATE_WIDTH_NUMBER, width);
    SDL_SetNumberProperty(props, SDL_PROP_TEXTURE_CREATE_HEIGHT_NUMBER, height);
    SDL_SetPointerProperty(props, SDL_PROP_TEXTURE_CREATE_GPU_TEXTURE_POINTER, texture);
    sdl::Texture wrapped(SDL_CreateTextureWithProperties(renderer, props));
    // The properties only carry the arguments of the creation call, so they go before its result
    // is looked at, on success and failure alike.
    SDL_DestroyProperties(props);
    if (!wrapped) {
        log_message(LogLevel::warning, "Could not wrap a %dx%d GPU texture for the 2D renderer: %s",
                    width, height, SDL_GetError());
        return {};
    }
    // Without blending, a draw copies the picture's alpha along with its colours instead of mixing
    // it with what is underneath.
    SDL_SetTextureBlendMode(wrapped.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(wrapped.get(), SDL_SCALEMODE_LINEAR);
    return wrapped;
}

SDL_GPUTextureRegion top_left(SDL_GPUTexture* texture, Size size) {
    SDL_GPUTextureRegion region{};
    region.texture = texture;
    region.w = static_cast<Uint32>(size.width);
    region.h = static_cast<Uint32>(size.height);
    region.d = 1;
    return region;
}

bool GrowingBuffer::reserve(SDL_GPUDevice* device, std::uint32_t size) {
    if (!holds(size)) {
        // Doubling keeps a slowly growing size from causing a new buffer each time: with 1000
        // bytes held, a request for 1200 makes 2000, and one for 5000 makes 5000. The old handle
        // is let go before the new buffer is made, so a failure leaves no buffer at all and the
        // next call tries again.
        const std::uint32_t capacity = std::max(2 * capacity_, size);
        buffer_.reset();
        buffer_ = make_buffer(device, usage_, capacity);
        capacity_ = buffer_ ? capacity : 0;
    }
    return buffer_ != nullptr;
}

void GrowingBuffer::adopt(Owned<SDL_GPUBuffer> buffer) {
    buffer_ = std::move(buffer);
    // A capacity of zero makes `holds` refuse any size above zero, whatever the adopted buffer's
    // real size, and the next growth starts from the size asked for.
    capacity_ = 0;
}

bool FrameStaging::fill(SDL_GPUDevice* device, std::span<const BufferUpload> uploads) {
    std::uint32_t total = 0;
    for (const BufferUpload& upload : uploads) {
        total += staged_size(upload);
    }
    if (!transfer_ || capacity_ < total) {
        const std::uint32_t capacity = std::max(2 * capacity_, total);
        transfer_.reset();
        transfer_ = make_transfer(device, SDL_GPU_TRANSFERBUFFERUSAGE_UPLOAD, capacity);
        capacity_ = transfer_ ? capacity : 0;
    }
    // Cycling lets SDL swap in other storage if an earlier frame's copy still reads this one. The
    // old contents are not kept, so every upload is written again below.
    void* mapped = transfer_ ? SDL_MapGPUTransferBuffer(device, transfer_.get(), true) : nullptr;
    if (!mapped) {
        return false;
    }
    auto* next = static_cast<std::uint8_t*>(mapped);
    for (const BufferUpload& upload : uploads) {
        std::copy_n(static_cast<const std::uint8_t*>(upload.data), upload.size, next);
        next += staged_size(upload);
    }
    SDL_UnmapGPUTransferBuffer(device, transfer_.get());
    return true;
}

void FrameStaging::record(SDL_GPUCommandBuffer* commands,
                          std::span<const BufferUpload> uploads) const {
    // SDL allows one pass at a time on a command buffer, so this must be called outside any render
    // pass. It also needs a `fill` that succeeded, as the staging buffer is used unchecked.
    SDL_GPUCopyPass* pass = SDL_BeginGPUCopyPass(commands);
    SDL_GPUTransferBufferLocation from{transfer_.get(), 0};
    for (const BufferUpload& upload : uploads) {
        if (upload.size > 0) {
            const SDL_GPUBufferRegion to{upload.buffer, 0, upload.size};
            // Cycling the target does not carry over its old contents, so an upload must hold all
            // that later draws read from the buffer, and a buffer should appear once in a list.
            SDL_UploadToGPUBuffer(pass, &from, &to, true);
        }
        from.offset += staged_size(upload);
    }
    SDL_EndGPUCopyPass(pass);
}

}  // namespace trov::render
