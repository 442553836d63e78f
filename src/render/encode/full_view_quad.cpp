/*
 * Draws pictures over a whole view with a quad of two triangles. ensure_quad makes the buffers on
 * first use, and pictures puts the bindings together, making the placeholder cube on the way. draw
 * creates nothing itself, so both have to come before it.
 */
#include "render/encode/full_view_quad.h"

#include "model/scene/scene.h"
#include "render/gpu/device/gpu_context.h"
#include "render/gpu/uploads/resources.h"
#include "render/gpu/uploads/uploader.h"

namespace trov::render {
namespace {

// Positions span -1 to 1, the full width and height of clip space. The texture's v runs downwards,
// so the top corners have 0.
constexpr scene::Vertex kCorners[] = {
    {{-1, -1, 0}, {0, 0, 1}, {0, 1}},
    {{1, -1, 0}, {0, 0, 1}, {1, 1}},
    {{1, 1, 0}, {0, 0, 1}, {1, 0}},
    {{-1, 1, 0}, {0, 0, 1}, {0, 0}},
};
constexpr std::uint32_t kTriangles[] = {0, 1, 2, 0, 2, 3};

}  // namespace

bool FullViewQuad::ensure_quad() {
    if (vertices_ && indices_) {
        return true;
    }
    Uploader uploader(context_.device());
    vertices_ = uploader.buffer(SDL_GPU_BUFFERUSAGE_VERTEX, kCorners, sizeof(kCorners));
    indices_ = uploader.buffer(SDL_GPU_BUFFERUSAGE_INDEX, kTriangles, sizeof(kTriangles));
    // Dropping one buffer is enough for the next call to make both again.
    if (!uploader.submit()) {
        vertices_.reset();
    }
    return vertices_ && indices_;
}

SDL_GPUTexture* FullViewQuad::placeholder_cube() {
    if (placeholder_) {
        return placeholder_.get();
    }
    SDL_GPUDevice* device = context_.device();
    placeholder_ = make_texture(device, {1, 1}, {.cube = true});
    if (SDL_GPUCommandBuffer* commands =
            placeholder_ ? SDL_AcquireGPUCommandBuffer(device) : nullptr) {
        FrameCounters unused;
        PassTarget face{.color = placeholder_.get(), .view = {1, 1}, .clear = {0.5, 0.5, 0.5, 1}};
        // Each face is cleared by a pass that draws nothing and ends with its loop turn, because a
        // command buffer can't be submitted with a pass still open.
        for (face.layer = 0; face.layer < 6; ++face.layer) {
            const RenderPass clearing(context_, commands, face, unused);
        }
        SDL_SubmitGPUCommandBuffer(commands);
        note_gpu_submits(device, 1, 0);
    }
    return placeholder_.get();
}

// These pictures have one level, which anisotropic filtering could only blur.
TextureBindings FullViewQuad::pictures(SDL_GPUTexture* first, SDL_GPUTexture* second) {
    SDL_GPUSampler* flat = context_.sampler(kClampedNoMips);
    return {{{first ? first : context_.white(), flat},
             {placeholder_cube(), flat},
             {second ? second : context_.white(), flat}}};
}

void FullViewQuad::draw(RenderPass& pass, const PipelineKey& key, const TextureBindings& textures,
                        const FragmentUniforms& uniforms, float depth) const {
    // The pipeline is asked for last, so nothing is bound when a resource is missing.
    if (!vertices_ || !indices_ || !placeholder_ || !pass.set_pipeline(key)) {
        return;
    }
    pass.set_geometry({vertices_.get(), indices_.get()});
    // The corners are already in clip space at z 0, so the matrix only moves them to `depth`.
    pass.set_uniforms(VertexUniforms{.mvp = translate({0, 0, depth})});
    pass.set_uniforms(VertexLighting{});
    pass.set_uniforms(uniforms);
    pass.set_textures(textures);
    pass.draw({.count = std::size(kTriangles)});
}

}  // namespace trov::render
