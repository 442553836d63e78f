/*
 * Copies a run of drawn frames into textures on the GPU and, once the last is submitted, reads
 * them back and writes them as PNG files. Capturing adds only a texture copy to the frame's own
 * command buffer; the waiting, encoding and file writing come at the end of the run. The capture
 * call advances the frame counter and the write call compares it with the end of the run, so in
 * each frame the first must precede the second. The read back needs no capture and takes its own
 * command buffer.
 */
#include "render/frame_capture.h"

#include <algorithm>

#include "core/color/rgba.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/log/log.h"
#include "core/process/environment.h"
#include "core/text/strings.h"
#include "render/encode/render_pass.h"
#include "render/gpu/uploads/resources.h"
#include "video/png.h"

namespace trov::render {
namespace {

// Records the copy in a command buffer of its own and blocks until the fence signals, because the
// transfer buffer holds the pixels only once the GPU has run the copy.
bool download(SDL_GPUDevice* device, SDL_GPUTexture* texture, Size size,
              SDL_GPUTransferBuffer* transfer) {
    SDL_GPUCommandBuffer* commands = SDL_AcquireGPUCommandBuffer(device);
    if (!commands) {
        return false;
    }
    const SDL_GPUTextureRegion from = top_left(texture, size);
    const SDL_GPUTextureTransferInfo to{transfer, 0, from.w, from.h};
    SDL_GPUCopyPass* pass = SDL_BeginGPUCopyPass(commands);
    SDL_DownloadFromGPUTexture(pass, &from, &to);
    SDL_EndGPUCopyPass(pass);

    SDL_GPUFence* fence = SDL_SubmitGPUCommandBufferAndAcquireFence(commands);
    if (!fence) {
        return false;
    }
    const bool finished = SDL_WaitForGPUFences(device, true, &fence, 1);
    SDL_ReleaseGPUFence(device, fence);
    return finished;
}

}  // namespace

bool read_back(SDL_GPUDevice* device, SDL_GPUTexture* texture, Size size,
               std::vector<std::uint32_t>& pixels) {
    const auto count = static_cast<std::uint32_t>(size.width * size.height);
    // Four bytes a pixel: 640 by 360 gives 230400 pixels and 921600 bytes.
    const auto transfer = make_transfer(device, SDL_GPU_TRANSFERBUFFERUSAGE_DOWNLOAD, count * 4);
    const bool downloaded = transfer && download(device, texture, size, transfer.get());
    void* mapped = downloaded ? SDL_MapGPUTransferBuffer(device, transfer.get(), false) : nullptr;
    if (!mapped) {
        log_message(LogLevel::warning, "3D picture read back failed: %s", SDL_GetError());
        return false;
    }
    pixels.resize(count);
    std::ranges::transform(std::span(static_cast<const std::uint32_t*>(mapped), count),
                           pixels.begin(),
                           [](std::uint32_t pixel) { return pixel | pack_rgba(0, 0, 0, 255); });
    SDL_UnmapGPUTransferBuffer(device, transfer.get());
    return true;
}

void FrameCapture::capture_from_env() {
    const std::string value = env("TROV_CAPTURE3D").value_or("");
    const std::vector<std::string_view> fields = split(value, ',');
    if (count_ > 0 || fields.size() < 3) {
        return;
    }
    start_ = leading_int(fields[0]);
    count_ = std::max(leading_int(fields[1]), 0);
    // The path may itself contain commas: "10,3,a,b.png" splits into four fields, and the last two
    // are joined again to "a,b.png".
    path_ = join(std::span(fields).subspan(2), ",");
}

void FrameCapture::capture_frame(SDL_GPUDevice* device, SDL_GPUCommandBuffer* commands,
                                 SDL_GPUTexture* picture, Size size) {
    if (count_ <= 0) {
        return;
    }
    // Frames count from 0 while armed. With start 10 and count 3, frames 10, 11 and 12 give 0, 1
    // and 2 here, and the first of them fixes the size for the run.
    const std::int64_t in_run = frame_number_++ - start_;
    if (in_run == 0) {
        size_ = size;
    }
    // A frame of another size is left out but still counted, so the run ends on time with fewer
    // files.
    if (in_run < 0 || in_run >= count_ || size != size_) {
        return;
    }
    captures_.push_back(make_texture(device, size, {.usage = SDL_GPU_TEXTUREUSAGE_SAMPLER}));
    if (captures_.back()) {
        copy_picture(commands, picture, captures_.back().get(), size, false);
    }
}

void FrameCapture::write_capture(SDL_GPUDevice* device) {
    // With start 10 and count 3, this holds once frame 12 has raised the counter to 13.
    if (count_ <= 0 || frame_number_ != start_ + count_) {
        return;
    }
    SDL_WaitForGPUIdle(device);
    for (std::size_t number = 0; number < captures_.size(); ++number) {
        save(device, number);
    }
    *this = {};
}

void FrameCapture::save(SDL_GPUDevice* device, std::size_t number) const {
    std::vector<std::uint32_t> pixels;
    if (!captures_[number] || !read_back(device, captures_[number].get(), size_, pixels)) {
        return;
    }
    // Numbered by place in the list of captures, from 0, not by frame number.
    const std::string file = path_with_suffix(path_, "-" + std::to_string(number));
    const Bytes png = video::encode_png(static_cast<std::uint32_t>(size_.width),
                                        static_cast<std::uint32_t>(size_.height), pixels);
    if (write_host_file(file, png)) {
        log_message(LogLevel::info, "3D capture saved: %s", file.c_str());
    } else {
        log_message(LogLevel::warning, "3D capture not saved: %s", file.c_str());
    }
}

}  // namespace trov::render
