#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "render/draw/culling.h"
#include "render/encode/streamed.h"
#include "render/gpu/pipelines/vertex_layout.h"

namespace trov::render {

/// The vertex stage drops a triangle whole when a corner leaves the guard band, as the console
/// does. This makes one frame's clipped replacements for those triangles.
class ClippedGeometry {
public:
    struct ClipRange {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    /// Clips the `guard_clip` items. True when there was nothing to send, or it was sent.
    bool upload_clipped(SDL_GPUDevice* device, SDL_GPUCommandBuffer* commands,
                        const SceneView& scene);

    /// The replacements of one range of an item's model; the count is 0 when there are none.
    ClipRange find(const DrawItem& item, const scene::Primitive& range) const;
    Geometry geometry() const { return streamed_.geometry(); }

private:
    class MeshClipper;

    std::map<std::pair<const DrawItem*, const scene::Primitive*>, ClipRange> clip_ranges_;
    std::vector<ClippedVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Streamed streamed_;
};

}  // namespace trov::render
