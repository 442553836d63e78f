/*
 * Collects copies of buffer and texture contents in one byte array, with a record of where each
 * belongs, and sends them together on `submit`. Mip chains are computed here on the processor,
 * each level from the one before. As data is copied when queued, callers may drop their pixels at
 * once, but the target handles must live until `submit`. Texture creations and submissions also
 * count towards a process-wide total that makes the main thread wait for the GPU when it grows too
 * large. Work from other threads goes through `DeferredUploads`, whose list is chosen per thread.
 */
#include "render/gpu/uploads/uploader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "render/gpu/uploads/resources.h"

namespace trov::render {
namespace {

constexpr std::size_t kStagingAlignment = 512;

PendingGpuWork pending_work;

std::uint32_t halved(std::uint32_t side) {
    return std::max(side / 2, 1u);
}

/// Red and blue, then green and alpha, are summed side by side in 16-bit lanes.
std::uint32_t mean_pixel(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Four bytes sum to at most 1020, and 1022 with the rounding term, so a 16-bit lane cannot
    // spill into its neighbour. The shift by 2 does push the upper lane's low bits into the lower
    // lane, and the second mask removes them. Values 1, 2, 2 and 2 give (7 + 2) >> 2 = 2.
    constexpr std::uint32_t kLanes = 0x00FF00FF;
    constexpr std::uint32_t kHalf = 0x00020002;
    const auto mean = [&](int shift) {
        const std::uint32_t sum = (a >> shift & kLanes) + (b >> shift & kLanes) +
                                  (c >> shift & kLanes) + (d >> shift & kLanes);
        return ((sum + kHalf) >> 2 & kLanes) << shift;
    };
    return mean(0) | mean(8);
}

}  // namespace

std::uint32_t mip_levels(std::uint32_t width, std::uint32_t height) {
    // The longer side decides: 640 by 480 gives 10 levels, from 640 down to 1.
    return std::bit_width(std::max({width, height, 1u}));
}

std::vector<std::uint32_t> half_size(const std::uint32_t* pixels, std::uint32_t width,
                                     std::uint32_t height) {
    std::vector<std::uint32_t> half;
    half.reserve(std::size_t{halved(width)} * halved(height));
    for (std::uint32_t y = 0; y < halved(height); ++y) {
        // The clamp matters only for a side of 1, whose single row or column is then counted
        // twice. With an odd side such as 5, the two new pixels cover 0 to 3, and the last is not
        // read.
        const std::uint32_t* upper = pixels + std::size_t{std::min(2 * y, height - 1)} * width;
        const std::uint32_t* lower = pixels + std::size_t{std::min(2 * y + 1, height - 1)} * width;
        for (std::uint32_t x = 0; x < halved(width); ++x) {
            const std::uint32_t left = std::min(2 * x, width - 1);
            const std::uint32_t right = std::min(2 * x + 1, width - 1);
            half.push_back(mean_pixel(upper[left], upper[right], lower[left], lower[right]));
        }
    }
    return half;
}

bool PendingGpuWork::add(std::uint32_t more_submits, std::uint64_t more_bytes) {
    submits += more_submits;
    bytes += more_bytes;
    // Reaching the byte limit is enough, while the submission limit must be passed: the 17th
    // submission brings the wait, the 16th does not.
    if (bytes < kMostBytes && submits <= kMostSubmits) {
        return false;
    }
    *this = {};
    return true;
}

void note_gpu_submits(SDL_GPUDevice* device, std::uint32_t submits, std::uint64_t bytes) {
    if (pending_work.add(submits, bytes)) {
        SDL_WaitForGPUIdle(device);
    }
}

void forget_gpu_submits() {
    // Starts the counts again without waiting, so it belongs where the GPU's backlog is already
    // bounded by other means.
    pending_work = {};
}

std::uint32_t gpu_submits_pending() {
    return pending_work.submits;
}

std::uint32_t Uploader::stage(const void* data, std::uint32_t size) {
    // Rounds the current end up to the alignment, so 700 bytes already staged put the next item at
    // 1024. The `resize` below fills the gap with zeros.
    const std::size_t offset = (staging_.size() + kStagingAlignment - 1) & ~(kStagingAlignment - 1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    staging_.resize(offset);
    staging_.insert(staging_.end(), bytes, bytes + size);
    return static_cast<std::uint32_t>(offset);
}

Owned<SDL_GPUBuffer> Uploader::buffer(std::uint32_t usage, const void* data, std::uint32_t size) {
    auto buffer = size > 0 ? make_buffer(device_, usage, size) : nullptr;
    if (buffer) {
        records_.push_back({.buffer = buffer.get(), .offset = stage(data, size), .size = size});
    }
    return buffer;
}

Owned<SDL_GPUTexture> Uploader::texture_rgba(std::uint32_t width, std::uint32_t height,
                                             const std::uint32_t* pixels, bool mips) {
    auto texture = make_texture(
        device_, {static_cast<int>(width), static_cast<int>(height)},
        {.usage = SDL_GPU_TEXTUREUSAGE_SAMPLER, .levels = mips ? mip_levels(width, height) : 1});
    if (texture) {
        update_rgba(texture.get(), width, height, pixels, mips, false);
    }
    return texture;
}

void Uploader::update_rgba(SDL_GPUTexture* texture, std::uint32_t width, std::uint32_t height,
                           const std::uint32_t* pixels, bool mips, bool cycle) {
    // Only the first level may cycle. Cycling again for a smaller level could move the texture to
    // fresh storage once more and lose the levels already copied in the same pass.
    queue_level({.texture = texture, .width = width, .height = height, .cycle = cycle}, pixels);
    const std::uint32_t levels = mips ? mip_levels(width, height) : 1;
    std::vector<std::uint32_t> smaller;
    for (std::uint32_t level = 1; level < levels; ++level) {
        // `pixels` may point into `smaller` here. That works because `half_size` returns a
        // separate vector before the assignment frees the old one, and it must run before the
        // sides are halved.
        smaller = half_size(pixels, width, height);
        pixels = smaller.data();
        width = halved(width);
        height = halved(height);
        queue_level({.texture = texture, .width = width, .height = height, .level = level}, pixels);
    }
}

void Uploader::queue_level(Record record, const std::uint32_t* pixels) {
    record.size = record.width * record.height * 4;
    record.offset = stage(pixels, record.size);
    records_.push_back(record);
}

bool Uploader::submit() {
    const bool sent = records_.empty() || send();
    records_.clear();
    staging_.clear();
    return sent;
}

bool Uploader::send() const {
    // Offsets are 32 bits wide, so beyond this the records are meaningless.
    if (staging_.size() > UINT32_MAX) {
        return SDL_SetError("too much data for one upload");
    }
    const auto transfer =
        make_transfer(device_, SDL_GPU_TRANSFERBUFFERUSAGE_UPLOAD, byte_size(std::span(staging_)));
    // The transfer buffer is new and no GPU work reads it yet, so there is nothing to cycle.
    void* mapped = transfer ? SDL_MapGPUTransferBuffer(device_, transfer.get(), false) : nullptr;
    if (!mapped) {
        return false;
    }
    std::memcpy(mapped, staging_.data(), staging_.size());
    SDL_UnmapGPUTransferBuffer(device_, transfer.get());

    SDL_GPUCommandBuffer* commands = SDL_AcquireGPUCommandBuffer(device_);
    if (!commands) {
        return false;
    }
    record_copies(commands, transfer.get());
    if (!SDL_SubmitGPUCommandBuffer(commands)) {
        return false;
    }
    // Counted after the submission, so that a wait set off here covers this upload too.
    note_gpu_submits(device_, 1, staging_.size());
    return true;
}

void Uploader::record_copies(SDL_GPUCommandBuffer* commands,
                             SDL_GPUTransferBuffer* transfer) const {
    SDL_GPUCopyPass* pass = SDL_BeginGPUCopyPass(commands);
    for (const Record& record : records_) {
        // A record names either a buffer or a texture, and a null buffer marks the texture kind.
        if (record.buffer) {
            const SDL_GPUTransferBufferLocation from{transfer, record.offset};
            const SDL_GPUBufferRegion to{record.buffer, 0, record.size};
            SDL_UploadToGPUBuffer(pass, &from, &to, false);
        } else {
            const SDL_GPUTextureTransferInfo from{transfer, record.offset, record.width,
                                                  record.height};
            SDL_GPUTextureRegion to = top_left(
                record.texture, {static_cast<int>(record.width), static_cast<int>(record.height)});
            to.mip_level = record.level;
            SDL_UploadToGPUTexture(pass, &from, &to, record.cycle);
        }
    }
    SDL_EndGPUCopyPass(pass);
}

DeferredUploads*& DeferredUploads::current() {
    thread_local DeferredUploads* uploads = nullptr;
    return uploads;
}

void DeferredUploads::run() {
    // The list is emptied before the first job runs, so a job may add to `jobs` without disturbing
    // this loop.
    for (const auto& job : std::exchange(jobs, {})) {
        job();
    }
}

}  // namespace trov::render
