#pragma once

#include "render/encode/render_pass.h"

namespace trov::render {

/// The quad that covers a view, with which whole pictures are copied, blurred and blended, and the
/// grey cube that fills the environment slot of any draw without a cube of its own.
class FullViewQuad {
public:
    explicit FullViewQuad(GpuContext& context) : context_(context) {}

    /// Uploads the quad on first use.
    bool ensure_quad();
    /// Made on first use; null when that fails.
    SDL_GPUTexture* placeholder_cube();

    /// Bindings for drawing one or two flat pictures. A null picture is white.
    TextureBindings pictures(SDL_GPUTexture* first, SDL_GPUTexture* second = nullptr);

    /// Draws the quad at a normalised depth (1 is nearest), if it exists.
    void draw(RenderPass& pass, const PipelineKey& key, const TextureBindings& textures,
              const FragmentUniforms& uniforms, float depth = 0) const;

private:
    GpuContext& context_;
    Owned<SDL_GPUBuffer> vertices_;
    Owned<SDL_GPUBuffer> indices_;
    Owned<SDL_GPUTexture> placeholder_;
};

}  // namespace trov::render
