#pragma once

#include "render/encode/full_view_quad.h"
#include "render/encode/render_pass.h"

namespace trov::render {

/// What every pass of one drawing of a view records with.
struct Frame {
    GpuContext& context;
    SDL_GPUCommandBuffer* commands;
    FullViewQuad& quad;
    FrameCounters& counters;
    /// Textures that are overwritten get fresh storage, as the 2D renderer still holds the view's
    /// last picture in work that it has not submitted yet.
    bool cycle = false;

    RenderPass begin(const PassTarget& target) const {
        return RenderPass(context, commands, target, counters);
    }
};

constexpr Vec2 to_vec2(Size size) {
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

/// A picture in the top-left corner of a texture that may be larger.
struct Picture {
    SDL_GPUTexture* texture = nullptr;
    Size used;
    Size allocated;

    /// A distance in pixels as a distance in texture coordinates.
    Vec2 to_uv(Vec2 pixels) const { return div_each(pixels, to_vec2(allocated)); }
    Vec2 extent() const { return to_uv(to_vec2(used)); }
};

}  // namespace trov::render
