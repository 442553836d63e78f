/*
 * Sends vertices and indices to the GPU through one staging area, then hands out both buffers for
 * drawing.
 */
#pragma once

#include <cstdint>
#include <span>

#include "render/encode/render_pass.h"
#include "render/gpu/uploads/resources.h"

namespace trov::render {

/// Geometry that is sent anew every frame, in buffers that only grow.
class Streamed {
public:
    // On false nothing has been recorded, so the new geometry must not be drawn.
    template <class Vertex>
    bool upload(SDL_GPUDevice* device, SDL_GPUCommandBuffer* commands,
                std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
        if (!vertices_.reserve(device, byte_size(vertices)) ||
            !indices_.reserve(device, byte_size(indices))) {
            return false;
        }
        // Built after both reserves, because growing a buffer can replace its handle.
        const BufferUpload uploads[] = {{vertices_.get(), vertices.data(), byte_size(vertices)},
                                        {indices_.get(), indices.data(), byte_size(indices)}};
        if (!staging_.fill(device, uploads)) {
            return false;
        }
        staging_.record(commands, uploads);
        return true;
    }

    // Ask again after each upload; an earlier result may name replaced buffers.
    Geometry geometry() const { return {vertices_.get(), indices_.get()}; }

private:
    GrowingBuffer vertices_{SDL_GPU_BUFFERUSAGE_VERTEX};
    GrowingBuffer indices_{SDL_GPU_BUFFERUSAGE_INDEX};
    FrameStaging staging_;
};

}  // namespace trov::render
