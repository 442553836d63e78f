#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/scene/scene.h"
#include "render/draw/draw_options.h"
#include "render/draw/screen_batch.h"
#include "render/encode/streamed.h"
#include "render/passes/resample.h"

namespace trov::render {

/// Draws a frame's three screen batches inside the 3D view.
class ScreenOverlays {
public:
    enum class Layer { before, after_scene, after };

    /// Takes the room that the first upload takes, before it.
    void take_room();
    /// `view` gives the sizes of the scene copy that the first batch reads.
    void upload_screen(const Frame& frame, const DrawOptions& options, const Picture& view);
    /// Whether that batch has triangles, and they reached the GPU.
    bool has(Layer layer) const { return batch(layer) != nullptr; }

    /// Readies the scene copy for the first batch. In a view taller than the console's the batch
    /// moves only what a picture of the console's field height shows, so fine detail stays sharp.
    void prepare_scene_copy(const Frame& frame, const Picture& copy, float aspect);

    /// Into a pass that has a depth target.
    void encode_screen(RenderPass& pass, FullViewQuad& quad, Layer layer) const;

    void release_low_resolution() { low_resolution_ = {}; }

private:
    const ScreenBatch* batch(Layer layer) const { return batches_[static_cast<int>(layer)]; }
    void append(const ScreenBatch& batch, bool reads_scene, const Picture& view);
    FragmentUniforms scene_copy_uniforms() const;

    std::array<const ScreenBatch*, 3> batches_{};
    std::array<std::uint32_t, 3> first_index_{};
    std::vector<scene::Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Streamed streamed_;

    Picture scene_copy_;
    DofLevel low_resolution_;
    bool low_in_use_ = false;
};

}  // namespace trov::render
