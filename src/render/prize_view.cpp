/*
 * Loads a prize from PRM bytes, steps its animation at 60 frames a second and draws it with its
 * lights and an optional flattened shadow. Whether scene_ is set decides everything: without it
 * tick and draw do nothing. A Pass lets a caller draw the same moment several times with a shifted
 * lens or a subpixel jitter, as for depth of field; time moves only in tick, so such draws agree
 * with each other.
 */
#include "render/prize_view.h"

#include <cmath>
#include <exception>

#include "core/log/log.h"
#include "core/maths/numeric.h"
#include "model/prize/prm_model.h"
#include "render/draw/gpu_model.h"
#include "render/view3d.h"

namespace trov::render {
namespace {

constexpr float kHorizontalFov = radians(60);

// The first light with a usable direction becomes the sun and later ones fill the extra slots.
// Directions are turned into camera space, because the items' matrices already contain the camera.
void set_lights(DrawOptions& options, std::span<const prm::Light> lights, const Mat4& camera) {
    options.full_lighting = true;
    options.ambient = {};
    options.diffuse = {};
    bool has_sun = false;
    for (const prm::Light& light : lights) {
        const Vec3 direction = camera.transform_direction(xyz(light.direction));
        // Too short to normalise; such a light is left out entirely, ambient included.
        if (length(direction) < 1e-6f) {
            continue;
        }
        // Added before the slots are handed out, so a light that finds them full still brightens
        // the ambient.
        options.ambient += xyz(light.ambient);
        if (!has_sun) {
            has_sun = true;
            options.sun_dir = normalize(direction);
            options.diffuse = xyz(light.diffuse);
            options.specular = xyz(light.specular);
        } else if (options.light_count < std::ssize(options.light_dir)) {
            const int extra = options.light_count++;
            options.light_dir[extra] = normalize(direction);
            options.light_diffuse[extra] = xyz(light.diffuse);
            options.light_specular[extra] = xyz(light.specular);
        }
    }
}

Mat4 pass_projection(const SDL_FRect& rect, const PrizeView::Pass& pass) {
    const float aspect = pass.aspect > 0 ? pass.aspect : rect.w / rect.h;
    // The horizontal angle is fixed and the vertical one follows from it: at an aspect of 4:3,
    // tan(30°) / 1.333 = 0.433, which gives about 46.8 degrees.
    const float fovy = 2 * std::atan(std::tan(kHorizontalFov / 2) / aspect);
    Mat4 projection = perspective(fovy, aspect, 0.1f, 300);

    const Vec2 focal{projection.m[0], projection.m[5]};
    // Moving the eye by the lens offset shifts the whole picture. This shear cancels the shift at
    // the focus distance, so points there stay put while nearer and farther ones move and blur
    // over several passes. A focus of 0 leaves the shear out.
    const Vec2 refocus = pass.focus > 0 ? mul_each(pass.lens / pass.focus, focal) : Vec2{};
    // Jitter is in pixels and clip space is 2 wide, so half a pixel in a 640 wide rectangle is
    // 1/640. Its y has the opposite sign below because pixel rows run downwards.
    const Vec2 jitter = div_each(pass.jitter * 2, {rect.w, rect.h});
    projection.m[8] -= refocus.x + jitter.x;
    projection.m[9] -= refocus.y - jitter.y;
    return projection;
}

}  // namespace

PrizeView::PrizeView(GpuContext& context) : context_(context) {}

PrizeView::~PrizeView() = default;

bool PrizeView::load(ByteSpan bytes, const std::string& name) {
    // Cleared first, so that a failed load shows nothing rather than the previous prize.
    scene_.reset();
    if (!prm::PrmFile::is_prm(bytes)) {
        return false;
    }
    // Our own copy, because load_shadow reads the bytes again after the model is built.
    bytes_ = Bytes(bytes.begin(), bytes.end());
    try {
        scene_ = prm::PrmFile::parse(bytes_);
        gpu_model_ = std::make_unique<GpuModel>(context_, prm::load_prm_model(bytes_, {}, name));
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Prize %s: %s", name.c_str(), error.what());
        // Parsing may have succeeded before the model failed, and a scene without its model must
        // not be drawn.
        scene_.reset();
        return false;
    }
    load_shadow(name);
    restart();
    return true;
}

void PrizeView::load_shadow(const std::string& name) {
    // Drops the last prize's shadow even when this one has none or its loading throws.
    gpu_shadow_.reset();
    try {
        const scene::Model shadow = prm::load_prm_shadow(bytes_, name);
        if (!shadow.meshes.empty()) {
            gpu_shadow_ = std::make_unique<GpuModel>(context_, shadow);
        }
    } catch (const std::exception&) {
        // The prize is worth showing without it.
    }
}

float PrizeView::dof_focus() const {
    return scene_ ? scene_->display[0] : 0;
}

float PrizeView::dof_radius() const {
    return scene_ ? scene_->display[1] : 0;
}

void PrizeView::restart() {
    time_ = scene_ ? scene_->first_frame : 0;
    pending_ = 0;
}

void PrizeView::tick(double dt) {
    if (!scene_) {
        return;
    }
    // Whole frames are stepped and the rest is kept: a dt of 0.025 adds 1.5, which advances one
    // frame and leaves 0.5 for the next call.
    for (pending_ += dt * 60; pending_ >= 1; pending_ -= 1) {
        time_ = scene_->advance(time_, 1);
    }
}

void PrizeView::draw(SDL_Renderer* renderer, const SDL_FRect& rect,
                     const scene::Float4* clear_color, const Pass* pass) {
    // Written so that a NaN side fails as well; past here the sides are divided by.
    if (!scene_ || !(rect.w > 0 && rect.h > 0)) {
        return;
    }
    if (!view_) {
        view_ = std::make_unique<View3D>(context_);
    }
    const Pass settings = pass ? *pass : Pass{};
    DrawOptions options{.lod = kEveryLod,
                        .view_opacity = opacity,
                        .coverage_alpha = settings.coverage_alpha,
                        .no_supersample = settings.no_supersample};
    if (clear_color) {
        options.clear_color = *clear_color;
    }

    // The scene's camera goes into the items' matrices, which leaves the view to the lens.
    const Mat4 camera{scene_->view_at(time_)};
    const Mat4 pose{scene_->model_at(time_)};
    set_lights(options, scene_->lights, camera);
    std::vector<DrawItem> items;
    Mat4 flatten;
    // The matrix comes from the first light in the file, and the shadow is skipped if none can be
    // made.
    if (gpu_shadow_ && !scene_->lights.empty() &&
        prm::shadow_matrix(scene_->lights.front(), 0, flatten.m)) {
        // Read from the right: the model is posed, then flattened, then moved into camera space.
        // Flattening before the pose would turn the shadow with the prize.
        items.push_back({.model = gpu_shadow_.get(), .matrix = camera * (flatten * pose)});
    }
    items.push_back({.model = gpu_model_.get(), .matrix = camera * pose, .env_maps = true});

    // The same lens offset goes to the view and to the projection, whose shear relies on this
    // shift.
    const Vec3 eye{settings.lens.x, settings.lens.y, 0};
    view_->draw(renderer, rect, translate(-eye), pass_projection(rect, settings), eye, items,
                options);
}

}  // namespace trov::render
