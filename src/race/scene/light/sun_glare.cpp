/*
 * Loads the glare's picture and adds it as one sprite where the sun falls on the screen. `load`
 * replaces the parameters on every call but keeps a texture it already has, so the picture is read
 * only once. `draw` goes through `add` with a batch of its own, which keeps both paths alike.
 */
#include "race/scene/light/sun_glare.h"

#include <algorithm>

#include "core/log/log.h"
#include "disc/vfs.h"
#include "race/scene/common/effect_model.h"
#include "race/scene/light/glow.h"

namespace trov::race {

void SunGlare::load(const Vfs& vfs, SDL_Renderer* renderer, render::GpuContext* context,
                    ByteSpan env0) {
    params = SunParams::from_env0(env0);
    // The parameters are already set here, so they are right for the new course even when no
    // picture is read.
    if (exists(texture) || !params.sun) {
        return;
    }
    try {
        if (const std::optional<Bytes> file = vfs.read("race/glare.img")) {
            const Tex1::Image picture = effect_picture(*file);
            // A picture with fewer pixels than its dimensions claim makes no texture.
            if (picture.rgba.size() >= std::size_t{picture.width} * picture.height) {
                texture.create(renderer, context, static_cast<int>(picture.width),
                               static_cast<int>(picture.height), picture.rgba.data());
            }
        }
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Sun glare: %s", error.what());
    }
}

void SunGlare::add(render::ScreenBatch& batch, const SDL_FRect& rect, const render::Mat4& view,
                   const render::Frustum& frustum, float visibility) const {
    if (!params.sun || !exists(texture) || !(visibility > 0) || !(params.glare_size > 0)) {
        return;
    }
    // Only the rotation of the view matters, as the sun is a direction and not a place.
    const Vec3 sun = view.transform_direction(params.direction());
    // The view looks along negative z, so this drops a sun behind or beside the camera and keeps
    // the division below away from zero. A sun at (0.6, 0, -0.8) projects to (0.75, 0).
    if (sun.z >= -0.001f) {
        return;
    }
    const Vec2 centre = to_screen(rect, frustum, {sun.x / -sun.z, sun.y / -sun.z});
    const float half = to_pixels(rect, frustum, params.glare_size);
    if (!lies_outside(rect, centre, half)) {
        // Only the course's strength is limited: 1.4 counts as 1, and with half of the sun showing
        // the colour is scaled by 0.5.
        const float strength = visibility * std::clamp(params.glare_strength, 0.0f, 1.0f);
        add_sprite(batch, texture, centre.x, centre.y, half, half,
                   whole_bytes(params.glare_color * strength));
    }
}

void SunGlare::draw(SDL_Renderer* renderer, const SDL_FRect& rect, const render::Mat4& view,
                    const render::Frustum& frustum, float visibility) const {
    render::ScreenBatch batch;
    batch.rect = rect;
    add(batch, rect, view, frustum, visibility);
    render::submit_2d(renderer, batch);
}

}  // namespace trov::race
