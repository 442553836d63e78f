#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL3/SDL_render.h>

#include "race/camera/camera_rig.h"
#include "race/scene/light/sun_params.h"
#include "race/screen/launch/run.h"
#include "race/screen/world/view/view.h"
#include "race/screen/world/world.h"
#include "render/view3d.h"

namespace trov::race_screen {
namespace {

/// The mirror sees a narrower cone than the view it sits in, and no farther than this.
constexpr float kMirrorNarrowing = 1.4274f;
constexpr float kMirrorNear = 0.1f;
constexpr float kMirrorReach = 120;
/// The standard mirror on the console's 640-wide frame.
constexpr float kMirrorWidth = 240;
constexpr float kMirrorHeight = 64;
constexpr float kHalfTurn = 3.14159265f;

/// The rectangle's size in the renderer's pixels, rounded up to even sides: a multisampled
/// target with an odd side has hung Mesa's software Vulkan on some scenes.
std::pair<int, int> even_pixels(SDL_Renderer* renderer, const SDL_FRect& rect) {
    int logical_w = 0;
    int logical_h = 0;
    SDL_FRect shown{};
    float w = rect.w;
    float h = rect.h;
    SDL_GetRenderLogicalPresentation(renderer, &logical_w, &logical_h, nullptr);
    if (logical_w > 0 && logical_h > 0 && SDL_GetRenderLogicalPresentationRect(renderer, &shown)) {
        w = rect.w * shown.w / static_cast<float>(logical_w);
        h = rect.h * shown.h / static_cast<float>(logical_h);
    }
    const auto even = [](float side) {
        const int whole = std::max(2, static_cast<int>(std::lround(side)));
        return whole + (whole & 1);
    };
    return {even(w), even(h)};
}

const race::CustomCamera* custom_of(const race::CameraRig& camera) {
    if (camera.mode != race::CameraMode::custom) {
        return nullptr;
    }
    return race::find_custom_camera(camera.custom_cameras, camera.custom_id);
}

SDL_FRect standard_mirror(const SDL_FRect& view, bool split, bool original_res) {
    const float x = view.x;
    const float y = view.y;
    const float w = view.w;
    const float h = view.h;
    if (split) {
        const float s = std::min(w / 640, h / 180);
        const float t = h / 224;
        return {x + w / 2 - 120 * s, y + 16 * t, kMirrorWidth * s, 55 * t};
    }
    const float t = h / 448;
    if (original_res) {
        const float s = w / 640;
        return {x + 200 * s, y + 20 * t, kMirrorWidth * s, kMirrorHeight * t};
    }
    const float s = h / 360 * 0.75f;
    return {x + w / 2 - 120 * s, y + 20 * t, kMirrorWidth * s, kMirrorHeight * t};
}

/// The mirror looks back along the camera's view, over its whole rectangle.
race::SmokeView mirror_smoke_view(const race::CameraRig& camera, float aspect, float fov) {
    const Vec3 backward = render::xyz(camera.view.row(2));
    const float scale = 1 / (std::max(aspect, 0.001f) * std::tan(fov / 2));
    return {backward, scale, camera.near, kMirrorReach};
}

/// What the mirror in `rect` sees: a narrower cone than the camera's, behind it, and nothing
/// beyond its reach but the sky, which lies farther out.
EffectView mirror_seen(const ViewRequest& request, const race::CameraRig& camera,
                       const SDL_FRect& rect) {
    const float fov = 2 * std::atan(std::tan(camera.fov / 2) / kMirrorNarrowing);
    const float aspect = std::max(rect.w / std::max(rect.h, 1.0f), 0.001f);
    const render::Mat4 projection =
        render::perspective(fov, aspect, kMirrorNear, std::max(kMirrorReach, camera.far));
    return {.kind = request.split ? ItemsView::split_mirror_view : ItemsView::mirror_view,
            .main = false,
            .player = request.player,
            .eye = camera.eye,
            .view = camera.view,
            .projection = projection,
            .rect = rect,
            .aspect = aspect,
            .fov = fov,
            .smoke = mirror_smoke_view(camera, aspect, fov)};
}

/// The view's options as the mirror draws with them: flipped over the screen, as far as it
/// reaches, at its own pixel size, and without the view's screen passes, lens and the frames the
/// view holds for blending.
render::DrawOptions mirrored_options(const render::DrawOptions& options,
                                     std::pair<int, int> pixels) {
    render::DrawOptions mirrored = options;
    mirrored.present_flipped = true;
    mirrored.far = 0;
    mirrored.draw_distance = kMirrorReach;
    mirrored.screen_before = nullptr;
    mirrored.screen_after_scene = nullptr;
    mirrored.screen_after = nullptr;
    mirrored.dof.on = false;
    mirrored.hold_kept = false;
    mirrored.held_blend = 0;
    mirrored.kept_blend = 0;
    mirrored.keep_frame = false;
    mirrored.fixed_width = pixels.first;
    mirrored.fixed_height = pixels.second;
    return mirrored;
}

/// The course's own fog for its mirror, in the vertices.
void add_mirror_fog(render::DrawOptions& mirrored, const race::SunParams& sun) {
    mirrored.fog = true;
    mirrored.vertex_fog = true;
    mirrored.sort_blended = true;
    mirrored.fog_start = std::max(sun.mirror_fog_start, 0.0f);
    mirrored.fog_amount = std::clamp(1 - sun.mirror_fog_clarity, 0.0f, 1.0f);
    const Vec3 c = sun.mirror_fog_color;
    mirrored.fog_color = {std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f),
                          std::clamp(c.z, 0.0f, 1.0f)};
}

}  // namespace

SDL_FRect mirror_rect(const SDL_FRect& view, bool split, bool original_res,
                      const race::CustomCamera* custom) {
    SDL_FRect rect = standard_mirror(view, split, original_res);
    if (!custom) {
        return rect;
    }
    rect.w = std::min(rect.w * custom->mirror_size, view.w);
    rect.h = std::min(rect.h * custom->mirror_size, view.h);
    const float cx = view.x + view.w * custom->mirror_x;
    const float cy = view.y + view.h * custom->mirror_y;
    rect.x = std::clamp(cx - rect.w / 2, view.x, view.x + view.w - rect.w);
    rect.y = std::clamp(cy - rect.h / 2, view.y, view.y + view.h - rect.h);
    return rect;
}

View::Collect View::mirror_collect(const ViewRequest& request, ItemsView kind) {
    Collect what;
    what.kind = kind;
    what.player = request.player;
    what.own_car = request.player == 1;
    what.second_car = request.player == 0;
    what.track_wheels = false;
    what.frame = request.frame;
    what.ghost = request.ghost;
    what.run_ghost = request.run_ghost;
    what.logger_ghost = request.logger_ghost;
    what.frame_dt = request.frame_dt;
    return what;
}

void View::draw_mirror(render::GpuContext& context, SDL_Renderer* renderer,
                       const ViewRequest& request, const render::DrawOptions& options, World& world,
                       const race::CameraRig& camera, const Run& run, float fraction) {
    const race::CustomCamera* custom = custom_of(camera);
    const SDL_FRect rect = mirror_rect(request.rect, request.split, settings.original_res, custom);
    const float scale = custom ? custom->mirror_size : 1;
    std::unique_ptr<render::View3D>& target = mirror_views[request.player == 1 ? 1 : 0];
    if (!target) {
        target = std::make_unique<render::View3D>(context);
    }
    const EffectView seen = mirror_seen(request, camera, rect);
    const Collect what = mirror_collect(request, seen.kind);
    render::DrawOptions mirrored = mirrored_options(options, even_pixels(renderer, rect));
    const race::SunParams& sun = world.effects().sun.params;
    if (sun.valid && !settings.no_course_fog) {
        add_mirror_fog(mirrored, sun);
    }
    if (settings.original_res && !request.split) {
        // The console's own size, which is even at the standard scale.
        mirrored.fixed_width = static_cast<int>(std::lround(scale * kMirrorWidth));
        mirrored.fixed_height = static_cast<int>(std::lround(scale * kMirrorHeight));
    }
    begin_lighting(world, run, mirrored);
    collect_items(world, run, seen, what, fraction);
    // The camera turned round to look behind it.
    const render::Mat4 view = render::rotate_y(kHalfTurn) * camera.view;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer, &rect);
    target->draw(renderer, rect, view, seen.projection, camera.eye, items, mirrored);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderRect(renderer, &rect);
}

}  // namespace trov::race_screen
