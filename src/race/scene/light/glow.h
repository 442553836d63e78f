#pragma once

#include <array>
#include <functional>

#include "render/draw/screen_batch.h"
#include "render/math/matrix.h"

// What the glows of the sun, the course's lamps and the cars' lamps share.

namespace trov::race {

/// Whether something stands between two points of the world.
using BlockedTest = std::function<bool(Vec3 from, Vec3 to)>;

/// Where one pass of glows goes and what it is seen through. It only refers to the caller's
/// values, so it lives no longer than the call that made it.
struct GlowView {
    render::ScreenBatch& batch;
    const SDL_FRect& rect;
    const render::Mat4& matrix;  ///< From the world to view space.
    Vec3 eye;
    const render::Frustum& frustum;
    const BlockedTest& blocked;
    const render::Mat4* projection;  ///< Set, halos are hidden by the view's depth, not `blocked`.
};

/// The window position of a direction, given as x and y at unit distance in front of the eye.
Vec2 to_screen(const SDL_FRect& rect, const render::Frustum& frustum, Vec2 slopes);
/// A length at unit distance, in pixels.
float to_pixels(const SDL_FRect& rect, const render::Frustum& frustum, float slope);
/// Whether everything within `reach` of the point misses the rectangle.
bool lies_outside(const SDL_FRect& rect, Vec2 centre, float reach);

/// How much of a light reaches that far: one over the constant, linear and quadratic terms.
float distance_fall_off(const std::array<float, 3>& attenuation, float distance);

/// A colour clamped to 0..1 and cut down to what a byte can hold.
Vec3 whole_bytes(Vec3 colour);

inline bool exists(const render::SpriteTexture& sprite) {
    return sprite.texture.get() || sprite.gpu_texture.get();
}

/// The star that stands in for the disc's flares.
void make_sprite(render::SpriteTexture& sprite, SDL_Renderer* renderer,
                 render::GpuContext* context);

void add_sprite(render::ScreenBatch& batch, const render::SpriteTexture& sprite, float x, float y,
                float half_width, float half_height, Vec3 colour);

/// The depth, from 0 to 1, at which a halo that far in front of the eye is drawn.
float halo_depth(const render::Mat4& projection, float distance);

/// How much shows, from 0 to 1, of a light at that window position and view distance.
float box_visibility(float x, float y, float distance, const SDL_FRect& rect,
                     const render::Frustum& frustum, const render::Mat4& view, Vec3 eye,
                     const BlockedTest& blocked);

}  // namespace trov::race
