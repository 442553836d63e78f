#pragma once

#include <SDL3/SDL_gpu.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "render/encode/uniforms.h"
#include "render/gpu/device/handles.h"
#include "render/gpu/pipelines/pipeline_key.h"

namespace trov::render {

class GpuContext;

/// What a view's passes have drawn.
struct FrameCounters {
    std::size_t meshes_drawn = 0;
    std::size_t meshes_culled = 0;
    std::size_t draw_calls = 0;
    std::size_t triangles = 0;
};

/// What a pass draws into and what becomes of the contents before and after.
struct PassTarget {
    SDL_GPUTexture* color = nullptr;  ///< Where the picture ends up.
    SDL_GPUTexture* msaa = nullptr;   ///< When set: drawn into, then resolved into `color`.
    SDL_GPUTexture* depth = nullptr;  ///< Without one, pipelines must be `single`.
    Size view;                        ///< The part in use, from the top left.
    SDL_GPULoadOp load = SDL_GPU_LOADOP_CLEAR;
    Float4 clear{0, 0, 0, 1};
    std::uint32_t layer = 0;
    bool cycle = false;  ///< `color` may get fresh storage.
    bool keep_samples = false;
    bool load_depth = false;  ///< Otherwise it is cleared to the far distance.
    bool keep_depth = false;
};

/// The surface texture, the environment cube and the second picture.
using TextureBindings = std::array<SDL_GPUTextureSamplerBinding, 3>;

struct Geometry {
    SDL_GPUBuffer* vertices = nullptr;
    SDL_GPUBuffer* indices = nullptr;
};

struct IndexRun {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::int32_t vertex_base = 0;
    std::uint32_t instances = 1;
};

/// A render pass, open for as long as it lives. It sends only the state that changes, and joins
/// a draw to the one before it when it continues that one's indices.
class RenderPass {
public:
    RenderPass(GpuContext& context, SDL_GPUCommandBuffer* commands, const PassTarget& target,
               FrameCounters& counters);
    ~RenderPass();
    RenderPass(const RenderPass&) = delete;
    RenderPass& operator=(const RenderPass&) = delete;

    GpuContext& context() const { return context_; }
    FrameCounters& counters() const { return counters_; }
    Size view() const { return view_; }
    /// Whether its pipelines are the single-sample ones without depth.
    bool single() const { return single_; }

    void set_viewport(float width, float height);
    void set_scissor(const SDL_Rect& area);
    /// Viewport and scissor back to the view.
    void reset_area();

    /// False when the pipeline could not be built; the draw is then left out.
    bool set_pipeline(const PipelineKey& key);
    void set_geometry(Geometry geometry);
    void set_textures(const TextureBindings& textures);
    void set_uniforms(const VertexUniforms& uniforms);
    void set_uniforms(const VertexLighting& uniforms);
    void set_uniforms(const FragmentUniforms& uniforms);
    void draw(const IndexRun& run);

private:
    template <class State>
    bool changes(std::optional<State>& current, const State& wanted);
    void issue_pending();

    GpuContext& context_;
    SDL_GPUCommandBuffer* commands_;
    SDL_GPURenderPass* pass_;
    FrameCounters& counters_;
    Size view_;
    bool single_;

    std::optional<PipelineKey> key_;
    bool has_pipeline_ = false;
    std::optional<Geometry> geometry_;
    std::optional<TextureBindings> textures_;
    std::optional<VertexUniforms> vertex_uniforms_;
    std::optional<VertexLighting> vertex_lighting_;
    std::optional<FragmentUniforms> fragment_uniforms_;
    IndexRun pending_;
};

/// Copies the top-left `size` of one texture into another, outside any render pass.
void copy_picture(SDL_GPUCommandBuffer* commands, SDL_GPUTexture* from, SDL_GPUTexture* to,
                  Size size, bool cycle, std::uint32_t to_layer = 0);

}  // namespace trov::render
