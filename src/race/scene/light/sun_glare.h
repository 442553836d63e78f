#pragma once

#include "race/scene/light/sun_params.h"
#include "render/draw/screen_batch.h"
#include "render/math/matrix.h"

namespace trov {
class Vfs;
}

namespace trov::race {

/// The glare over the picture when the sun is in view, and the owner of the race's `SunParams`.
/// Main thread only; it goes before its renderer and context.
struct SunGlare {
    /// Never throws: without its picture the glare draws nothing. `context` may be null.
    void load(const Vfs& vfs, SDL_Renderer* renderer, render::GpuContext* context, ByteSpan env0);

    /// `visibility` is how much of the sun shows, from 0 to 1.
    void add(render::ScreenBatch& batch, const SDL_FRect& rect, const render::Mat4& view,
             const render::Frustum& frustum, float visibility) const;
    /// The same straight through the 2D renderer.
    void draw(SDL_Renderer* renderer, const SDL_FRect& rect, const render::Mat4& view,
              const render::Frustum& frustum, float visibility) const;

    SunParams params;
    render::SpriteTexture texture;
};

}  // namespace trov::race
