#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/gpu/device/handles.h"

namespace trov::render {

/// Reads the top-left `size` of an RGBA8 texture as opaque pixels, waiting for the GPU. A failure
/// is logged and leaves `pixels` as they were.
bool read_back(SDL_GPUDevice* device, SDL_GPUTexture* texture, Size size,
               std::vector<std::uint32_t>& pixels);

/// Saves a run of consecutive frames of one view as numbered PNG files. The frames wait on the
/// GPU until the run is over, so capturing does not disturb their timing.
class FrameCapture {
public:
    /// Arms it from TROV_CAPTURE3D=start,count,path.
    void capture_from_env();

    /// For every presented frame, before its commands are submitted.
    void capture_frame(SDL_GPUDevice* device, SDL_GPUCommandBuffer* commands,
                       SDL_GPUTexture* picture, Size size);
    /// After they are. Once the run is complete it writes the files and disarms.
    void write_capture(SDL_GPUDevice* device);

private:
    void save(SDL_GPUDevice* device, std::size_t number) const;

    std::int64_t start_ = 0;
    std::int64_t count_ = 0;  ///< Above 0 while armed.
    std::int64_t frame_number_ = 0;
    Size size_;
    std::string path_;
    std::vector<Owned<SDL_GPUTexture>> captures_;  ///< Null where a texture could not be made.
};

}  // namespace trov::render
