#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "render/gpu/device/handles.h"

namespace trov::render {

/// Levels of a full mip chain; 1 for an empty picture.
std::uint32_t mip_levels(std::uint32_t width, std::uint32_t height);

/// The next mip level of an RGBA picture: each pixel the rounded mean of four.
std::vector<std::uint32_t> half_size(const std::uint32_t* pixels, std::uint32_t width,
                                     std::uint32_t height);

/// What has been handed to the GPU since it was last waited for.
struct PendingGpuWork {
    /// A texture's creation is a command buffer and a submission of SDL's own, wherever the
    /// texture is made, and so is an upload and a view's first clearing of its placeholder
    /// picture. SDL keeps every command buffer and fence it has made for the next submission, so
    /// as many as were ever in flight at once stay for good, and the driver holds a submission's
    /// staging memory until the GPU has run it. So a load, or a page that opens several views at
    /// once, that made textures by the dozen without a wait would leave as many of them as the
    /// GPU lagged behind. The bound stands above the most that one frame of a race hands over
    /// (ten, a 32-car replay), so that only a load waits and a race's frames keep the GPU a frame
    /// behind.
    static constexpr std::uint32_t kMostSubmits = 16;
    static constexpr std::uint64_t kMostBytes = std::uint64_t{1} << 26;

    std::uint32_t submits = 0;
    std::uint64_t bytes = 0;

    /// True, with the counts started again, when it is time to wait.
    bool add(std::uint32_t more_submits, std::uint64_t more_bytes);
};

/// Counts work against the process's total and waits for the GPU when too much has piled up in
/// one frame, which bounds the driver's staging memory and the command buffers in flight while
/// loading. Main thread only.
void note_gpu_submits(SDL_GPUDevice* device, std::uint32_t submits, std::uint64_t bytes);
void forget_gpu_submits();
/// The submissions counted since the last wait or frame.
std::uint32_t gpu_submits_pending();

/// Gathers the contents of new buffers and textures and sends them in one copy pass.
/// Pixels are words whose bytes are R, G, B, A. Main thread only.
class Uploader {
public:
    explicit Uploader(SDL_GPUDevice* device) : device_(device) {}

    /// Appends bytes to the staging area and returns their aligned offset.
    std::uint32_t stage(const void* data, std::uint32_t size);

    /// These two give null for an empty size or a failed creation. Keep the result until `submit`.
    Owned<SDL_GPUBuffer> buffer(std::uint32_t usage, const void* data, std::uint32_t size);
    Owned<SDL_GPUTexture> texture_rgba(std::uint32_t width, std::uint32_t height,
                                       const std::uint32_t* pixels, bool mips);

    void update_rgba(SDL_GPUTexture* texture, std::uint32_t width, std::uint32_t height,
                     const std::uint32_t* pixels, bool mips, bool cycle);

    /// Sends everything queued. The uploader is empty afterwards, also when this fails.
    bool submit();

private:
    struct Record {
        SDL_GPUBuffer* buffer = nullptr;
        SDL_GPUTexture* texture = nullptr;
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint32_t level = 0;
        bool cycle = false;
    };

    void queue_level(Record record, const std::uint32_t* pixels);
    void record_copies(SDL_GPUCommandBuffer* commands, SDL_GPUTransferBuffer* transfer) const;
    bool send() const;

    SDL_GPUDevice* device_;
    std::vector<Record> records_;
    std::vector<std::uint8_t> staging_;
};

/// GPU work prepared on a worker thread, for the main thread to run later.
class DeferredUploads {
public:
    /// While this thread's pointer is set, a `GpuModel` made on it queues its upload there.
    static DeferredUploads*& current();

    /// Points `current` at a list for as long as it lives.
    class Scope {
    public:
        explicit Scope(DeferredUploads& uploads) : previous_(current()) { current() = &uploads; }
        ~Scope() { current() = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DeferredUploads* previous_;
    };

    /// Runs the jobs in order. Those added meanwhile wait for the next run.
    void run();

    std::vector<std::function<void()>> jobs;
};

}  // namespace trov::render
