/*
 * Draws a single car into a rectangle of the menu, either through an animated showroom camera or
 * on a turntable driven by the clock alone. The showroom path steps its slot, turns the result
 * into one set of matrices, and hands these to the reflection and then to the car, so the car lies
 * over its reflection. Each picture is rendered into a pooled target and then laid into the menu;
 * the showroom's two may average several slightly shifted passes through a scratch target. Without
 * a scratch target they fall back to one unshifted pass.
 */
#include <SDL3/SDL_render.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/process/host.h"
#include "core/time/frame_clock.h"
#include "menu/files/element.h"
#include "menu/models/in_picture.h"
#include "menu/models/menu_model_renderer.h"
#include "menu/models/page_rect.h"
#include "menu/models/samples.h"
#include "menu/pages/menu_canvas.h"
#include "render/orbit_camera.h"
#include "render/view3d.h"

namespace trov::menu::models {

namespace {

constexpr float kNear = 0.1f;
constexpr float kFar = 1000;
constexpr float kReflectionStrength = 0.65f;
constexpr float kReflectionJitter = 0.3f;
constexpr float kCarJitter = 0.6f;

int whole_pixels(float size) {
    return static_cast<int>(size + 0.5f);
}

/// Sub-pixel sample positions for a count; none for counts without a pattern.
std::vector<Jitter> pattern_for(int samples) {
    // An empty result means that the caller leaves the projection unshifted, as it does for a
    // single pass.
    if (samples == 2) {
        return {kJ2.begin(), kJ2.end()};
    }
    if (samples == 4) {
        return {kJ4.begin(), kJ4.end()};
    }
    return {};
}

/// The colour of the floor reflection adds to what is there; its alpha leaves the menu's.
SDL_BlendMode reflection_mode() {
    static const SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
        SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    return mode;
}

}  // namespace

/// One instant of the showroom from the slot's camera.
struct MenuModelRenderer::Sample {
    render::Mat4 view;
    render::Mat4 projection;
    // The orbit position alone: the camera's view offset and extra turn go into the view matrix
    // and do not move this point.
    Vec3 eye;
};

void MenuModelRenderer::showroom(SDL_Renderer* renderer, const SDL_FRect& rect, const MenuCar& car,
                                 const render::ShowroomCamera& camera, const Showing& showing) {
    ShowroomState& slot = slots_[showing.slot];
    // The caller's sample count holds only off mobile and without a canvas; otherwise one pass is
    // drawn.
    const int samples = platform::is_mobile() || canvas_ ? 1 : showing.samples;
    // Stepped before any early return, so the hold runs out even while nothing is drawn.
    slot.advance(camera, showing.key, showing.frame, frame_clock::now_ns(), showing.spin);
    // The draw helpers below go through view_ directly, so this call has to come before them,
    // though its result is not used here.
    view();

    Sample sample;
    sample.eye = slot.eye();
    sample.view = render::look_at(sample.eye, slot.target, {0, 1, 0});
    // The offset and turns are multiplied on in this order, which matters because matrix products
    // do not commute.
    if (camera.view_offset.x != 0 || camera.view_offset.y != 0 || camera.view_pitch != 0 ||
        camera.view_yaw != 0) {
        sample.view = sample.view *
                      render::translate({camera.view_offset.x, camera.view_offset.y, 0}) *
                      render::rotate_y(radians(camera.view_yaw)) *
                      render::rotate_x(radians(camera.view_pitch));
    }
    const float aspect = picture_aspect(rect.w, rect.h, canvas_);
    // The camera's angle is the horizontal one, in degrees, and the vertical one is derived from
    // it: 60 degrees at an aspect of 4:3 gives about 46.8.
    const float fovy = 2 * std::atan(std::tan(radians(camera.fov) / 2) / aspect);
    sample.projection = render::perspective(fovy, aspect, kNear, kFar);
    sample.projection.m[5] /= kMenuPixelAspect;

    if (slot.hold < ShowroomState::kHoldSteps) {
        return;
    }
    const InPicture in_picture(canvas_, renderer);
    const float fade_in = slot.fade_in(showing.quick);
    const int width = whole_pixels(rect.w);
    const int height = whole_pixels(rect.h);
    // Both fades scale the reflection: a full element fade with the car half faded in gives 0.325.
    const float strength = std::clamp(showing.fade, 0.0f, 1.0f) * fade_in * kReflectionStrength;
    if (!showing.key.starts_with("buycar:") && strength > 0 && width >= 8 && height >= 8) {
        // The second pass waits until the car is at least 0.8 faded in, and needs a picture of
        // more than two samples; a two-sample car keeps a single reflection pass.
        const int reflection_samples = fade_in >= 0.8f && samples > 2 ? 2 : 1;
        draw_reflection(renderer, rect, car, camera, showing, sample, strength, reflection_samples);
    }
    if (width >= 8 && height >= 8) {
        draw_showroom_car(renderer, rect, car, camera, showing, sample, fade_in, samples);
    }
}

void MenuModelRenderer::draw_reflection(SDL_Renderer* renderer, const SDL_FRect& rect,
                                        const MenuCar& car, const render::ShowroomCamera& camera,
                                        const Showing& showing, const Sample& sample,
                                        float strength, int samples) {
    const int width = whole_pixels(rect.w);
    const int height = whole_pixels(rect.h);
    SDL_Texture* main = targets_.take(renderer, width, height, frame_);
    if (!main) {
        return;
    }
    {
        // The menu's target must be current again before the finished picture is laid down, hence
        // the inner block that ends this object's life first.
        const SavedTarget saved(renderer);
        SDL_SetRenderTarget(renderer, main);
        render::DrawOptions options =
            render::showroom_options(camera, sample.view, true, showing.environment, showing.fade);
        // Under the adding blend black changes nothing, so pixels the car does not reach leave the
        // menu as it was.
        options.clear_color = {0, 0, 0, 1};
        render::DrawItem item;
        item.model = car.model.get();
        // Height 1 goes to -1, which turns the car upside down below y = 0. Flipping x as well
        // makes this a half turn about z, so triangles keep their winding; flipping y alone would
        // reverse it.
        item.matrix = render::scale({-1, -1, 1});
        const std::array<render::DrawItem, 1> items = {item};
        SDL_Texture* scratch =
            samples >= 2 ? scratch_targets_.take(renderer, width, height, frame_) : nullptr;
        const SDL_FRect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
        render::Mat4 projection = sample.projection;
        if (scratch) {
            // An offset in this element is multiplied by depth and divided out again, so it shifts
            // near and far points alike. The page is 2 units wide after projection, so 0.3 / 640
            // is 0.15 of a page pixel, and the two passes lie 0.3 apart.
            projection.m[8] += kReflectionJitter / kCanvasWidth;
            projection.m[9] -= kReflectionJitter / kCanvasHeight;
        }
        view_->draw(renderer, whole, sample.view, projection, sample.eye, items, options);
        if (scratch) {
            // Starts again from the unshifted matrix; otherwise this offset would only cancel the
            // first.
            projection = sample.projection;
            projection.m[8] -= kReflectionJitter / kCanvasWidth;
            projection.m[9] += kReflectionJitter / kCanvasHeight;
            begin_target(renderer, scratch);
            view_->draw(renderer, whole, sample.view, projection, sample.eye, items, options);
            SDL_SetRenderTarget(renderer, main);
            accumulate(renderer, scratch, 0.5f);
        }
        SDL_FlushRenderer(renderer);
    }
    // Rounded to a step of 8-bit colour: 0.325 becomes 83 / 255.
    const float level = std::round(std::min(strength, 1.0f) * 255) / 255;
    SDL_SetTextureBlendMode(main, reflection_mode());
    // The blend mode ignores the source's alpha, so the strength has to be carried by the colour.
    SDL_SetTextureColorModFloat(main, level, level, level);
    SDL_RenderTexture(renderer, main, nullptr, &rect);
    // The tint stays with the texture, and a later user of this pooled target would inherit it.
    SDL_SetTextureColorModFloat(main, 1, 1, 1);
    SDL_FlushRenderer(renderer);
}

void MenuModelRenderer::draw_showroom_car(SDL_Renderer* renderer, const SDL_FRect& rect,
                                          const MenuCar& car, const render::ShowroomCamera& camera,
                                          const Showing& showing, const Sample& sample,
                                          float fade_in, int samples) {
    const int width = whole_pixels(rect.w);
    const int height = whole_pixels(rect.h);
    SDL_Texture* main = targets_.take(renderer, width, height, frame_);
    if (!main) {
        return;
    }
    {
        const SavedTarget saved(renderer);
        begin_target(renderer, main);
        render::DrawOptions options =
            render::showroom_options(camera, sample.view, false, showing.environment, showing.fade);
        options.clear_color = {0, 0, 0, 1};
        // A menu picture: where no car covers it, the menu shows through.
        options.coverage_alpha = true;
        std::vector<render::DrawItem> items;
        if (car.extra) {
            render::DrawItem shadow;
            shadow.model = car.extra.get();
            shadow.sky = true;
            items.push_back(shadow);
        }
        render::DrawItem body;
        body.model = car.model.get();
        items.push_back(body);

        SDL_Texture* scratch =
            samples >= 2 ? scratch_targets_.take(renderer, width, height, frame_) : nullptr;
        // Decided after the scratch target is asked for, so a failed one also selects the empty
        // pattern and keeps the lone pass centred.
        const int count = scratch ? samples : 1;
        const std::vector<Jitter> pattern = pattern_for(count);
        const SDL_FRect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
        for (int k = 0; k < count; ++k) {
            render::Mat4 projection = sample.projection;
            if (!pattern.empty()) {
                const Jitter& jitter = pattern[static_cast<std::size_t>(k)];
                // Maps a position of 0 to 1 onto -1 to 1, so 0.5 means no shift. A position of
                // 0.25 gives +0.3 / 640, or 0.15 of a page pixel.
                projection.m[8] -= kCarJitter * (2 * jitter[0] - 1) / kCanvasWidth;
                projection.m[9] -= kCarJitter * (2 * jitter[1] - 1) / kCanvasHeight;
            }
            if (k == 0) {
                view_->draw(renderer, whole, sample.view, projection, sample.eye, items, options);
                continue;
            }
            begin_target(renderer, scratch);
            view_->draw(renderer, whole, sample.view, projection, sample.eye, items, options);
            SDL_SetRenderTarget(renderer, main);
            // Weights of 1/2, 1/3 and 1/4 keep a running average: after four passes each counts
            // for a quarter.
            accumulate(renderer, scratch, 1.0f / static_cast<float>(k + 1));
        }
        SDL_FlushRenderer(renderer);
    }
    // Only the fade-in acts as opacity here; the element's fade has already gone into the draw
    // options.
    composite(renderer, main, rect, std::max(fade_in, 0.0f));
}

void MenuModelRenderer::turntable(SDL_Renderer* renderer, const SDL_FRect& rect, const MenuCar& car,
                                  float zoom) {
    render::View3D& shared = view();
    render::OrbitCamera camera;
    camera.frame(car.bounds_min, car.bounds_max);
    // Keeps the car's framed size when the angle changes to 0.8, as distance times the tangent of
    // the half angle stays equal. It must run before the angle is overwritten. A zoom of 2 doubles
    // the distance and so makes the car smaller.
    camera.distance *= zoom * std::tan(camera.fov / 2) / std::tan(0.4f);
    camera.fov = 0.8f;
    camera.pitch = 0.22f;
    const std::uint64_t ms = frame_clock::now_ns() / 1000000;
    // One turn takes 18 seconds, so 9000 ms is half a turn past 0.6. The remainder is taken on
    // whole milliseconds, since a float could not hold a large clock value finely enough for
    // smooth motion.
    camera.yaw = 0.6f + 2 * std::numbers::pi_v<float> * static_cast<float>(ms % 18000) / 18000.0f;
    const int width = whole_pixels(rect.w);
    const int height = whole_pixels(rect.h);
    if (width < 8 || height < 8) {
        return;
    }
    SDL_Texture* main = targets_.take(renderer, width, height, frame_);
    if (!main) {
        return;
    }
    {
        const SavedTarget saved(renderer);
        begin_target(renderer, main);
        render::DrawItem item;
        item.model = car.model.get();
        const std::array<render::DrawItem, 1> items = {item};
        render::DrawOptions options;
        options.clear_color = {0, 0, 0, 1};
        options.coverage_alpha = true;
        const Vec3 eye = camera.eye();
        shared.draw(
            renderer, {0, 0, static_cast<float>(width), static_cast<float>(height)},
            render::look_at(eye, camera.target, {0, 1, 0}),
            camera.projection(static_cast<float>(width) / static_cast<float>(std::max(height, 1))),
            eye, items, options);
        SDL_FlushRenderer(renderer);
    }
    composite(renderer, main, rect, 1);
}

}  // namespace trov::menu::models
