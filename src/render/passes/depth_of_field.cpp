/*
 * Makes blurred copies of the sharp picture and draws them over the target as layers placed by
 * depth. `ensure_dof_levels` chooses between successive halving and separate Gaussians, and stores
 * that choice with the view and aspect. `encode_dof` relies on this state, so it needs a
 * successful call for the same view first. It fills the levels before it opens the pass that lays
 * them down.
 */
#include "render/passes/depth_of_field.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"

namespace trov::render {
namespace {

/// The power of two by which a picture can be reduced before a blur of this radius.
float reduction_for(float radius) {
    // Largest first, so the first match is the strongest reduction allowed. A radius of 5 gives 4,
    // as 4 needs 4.8 and 8 needs 9.6.
    for (const float factor : {16.0f, 8.0f, 4.0f, 2.0f}) {
        if (radius >= 1.2f * factor) {
            return factor;
        }
    }
    return 1;
}

/// What is left of a blur, in reduced pixels, after the box down and the tent back up.
float remaining_sigma(float sigma, float factor) {
    // Variances add, so those of the box and the tent are subtracted. Sigma 5 at factor 4 leaves
    // 25 - 1.25 - 2.67 = 21.08, whose root over 4 is 1.15. The floor keeps the root real when the
    // reduction alone blurs enough.
    const float squared = factor * factor;
    return std::sqrt(std::max(sigma * sigma - (squared - 1) / 12 - squared / 6, 0.0625f)) / factor;
}

float gaussian_taps(float sigma) {
    // An odd count, so one tap sits in the centre. Sigma 1.15 gives 7 taps, and sigma 0 gives 1,
    // which leaves that axis unblurred.
    return std::min(2 * std::ceil(2.5f * sigma) + 1, 15.0f);
}

Resample gaussian(const Picture& source, Vec2 sigma) {
    Resample resample = Resample::whole(source);
    resample.sigma = sigma;
    resample.taps = {gaussian_taps(sigma.x), gaussian_taps(sigma.y)};
    resample.step = source.to_uv({1, 1});
    return resample;
}

float depth_at(const Mat4& projection, float distance) {
    // Depth is reversed, so 1 is the nearest value; this also avoids dividing by zero.
    if (distance <= 0) {
        return 1;
    }
    // The projection applied to z = -distance, where w is the distance. With near 1 and far 3, a
    // distance of 2 gives (1.5 - 1) / 2 = 0.25.
    return std::clamp((projection.m[14] - projection.m[10] * distance) / distance, 0.0f, 1.0f);
}

}  // namespace

bool DepthOfFieldPass::ensure_dof_levels(SDL_GPUDevice* device, float aspect, Size view, bool low) {
    // These three are set before the levels are made, as the helpers size the textures from them.
    console_sizes_ = low || view.height <= kConsoleHeight;
    aspect_ = aspect;
    view_ = view;
    if (console_sizes_ ? ensure_console_levels(device) : ensure_gaussian_levels(device)) {
        return true;
    }
    *this = {};
    return false;
}

bool DepthOfFieldPass::ensure_console_levels(SDL_GPUDevice* device) {
    for (int level = 0; level < kDofLevels; ++level) {
        if (!levels_[level].ensure_dof_texture(device, dof_level_size(level, aspect_))) {
            return false;
        }
    }
    return true;
}

bool DepthOfFieldPass::ensure_gaussian_levels(SDL_GPUDevice* device) {
    Size largest;
    for (int level = 0; level < kDofLevels; ++level) {
        const Vec2 exact = div_each(to_vec2(view_), reduction(level));
        // Rounded up so that a partly covered last pixel still has a place.
        const Size size{saturate_cast(std::ceil(exact.x)), saturate_cast(std::ceil(exact.y))};
        // All levels share the scratch textures, so these take the greatest width and the greatest
        // height, which may come from different levels.
        largest = {std::max(largest.width, size.width), std::max(largest.height, size.height)};
        if (!levels_[level].ensure_dof_texture(device, size)) {
            return false;
        }
    }
    return scratch_[0].ensure_dof_texture(device, largest) &&
           scratch_[1].ensure_dof_texture(device, largest);
}

Vec2 DepthOfFieldPass::sigma_in_view(int level) const {
    // The size of one console pixel in view pixels: 2 by 2 for a 1280x896 view of aspect 4:3.
    const Vec2 console_pixel = div_each(to_vec2(view_), {console_width(aspect_), kConsoleHeight});
    return mul_each(dof_level_blur(level).sigma, console_pixel);
}

Vec2 DepthOfFieldPass::reduction(int level) const {
    const Vec2 sigma = sigma_in_view(level);
    return {reduction_for(sigma.x), reduction_for(sigma.y)};
}

void DepthOfFieldPass::halve_levels(const Frame& frame, const Picture& sharp) const {
    const Picture first = levels_[0].picture();
    resample_into(frame, first, sharp.texture,
                  Resample::box(sharp, div_each(to_vec2(sharp.used), to_vec2(first.used))));
    // Ascending order matters, as each level is made from the one before it.
    for (int level = 1; level < kDofLevels; ++level) {
        const Picture source = levels_[level - 1].picture();
        const Picture target = levels_[level].picture();
        // Where the size stays, reading between two texels blurs instead.
        Resample resample = Resample::whole(source);
        // Levels 0 and 1 share a width but not a height, so only x is offset there; levels 3 and 4
        // share both.
        resample.uv_offset = source.to_uv({source.used.width == target.used.width ? -0.5f : 0,
                                           source.used.height == target.used.height ? -0.5f : 0});
        resample_into(frame, target, source.texture, resample);
    }
}

void DepthOfFieldPass::blur_level(const Frame& frame, const Picture& sharp, int level) const {
    const Picture target = levels_[level].picture();
    Picture reduced = scratch_[0].picture();
    Picture across = scratch_[1].picture();
    // Narrows these copies to the part that this level needs; the scratch textures may be larger.
    reduced.used = target.used;
    across.used = target.used;

    const Vec2 factor = reduction(level);
    Resample reduce = Resample::box(sharp, factor);
    // Covers whole target pixels, not just the view: at a width of 1001 and factor 4, the 251
    // target pixels span 1004 source pixels. `layer_source` makes up for it by reading 250.25 of
    // them.
    reduce.uv_scale = sharp.to_uv(mul_each(to_vec2(target.used), factor));
    resample_into(frame, reduced, sharp.texture, reduce);

    const Vec2 sigma = sigma_in_view(level);
    // Blurs across and then down, which costs far fewer taps than a square filter. Two scratch
    // textures are needed because a pass cannot sample the texture it draws to.
    resample_into(frame, across, reduced.texture,
                  gaussian(reduced, {remaining_sigma(sigma.x, factor.x), 0}));
    resample_into(frame, target, across.texture,
                  gaussian(across, {0, remaining_sigma(sigma.y, factor.y)}));
}

Resample DepthOfFieldPass::layer_source(int level) const {
    const Picture source = levels_[level].picture();
    Resample resample = Resample::whole(source);
    Vec2 shift{0.5f, 0.5f};
    if (!console_sizes_) {
        resample.uv_scale = source.to_uv(div_each(to_vec2(view_), reduction(level)));
        // A Gaussian is centred and shifts nothing, so the console level's shift is added here.
        shift = dof_level_blur(level).shift;
    }
    const Vec2 of_view = div_each(shift, {console_width(aspect_), kConsoleHeight});
    resample.uv_offset = -mul_each(of_view, resample.uv_scale);
    return resample;
}

void DepthOfFieldPass::encode_dof(const Frame& frame, const SceneView& scene, const Picture& sharp,
                                  const PassTarget& target) const {
    if (console_sizes_) {
        halve_levels(frame, sharp);
    } else {
        for (int level = 0; level < kDofLevels; ++level) {
            blur_level(frame, sharp, level);
        }
    }

    const Mat4& projection = scene.projection;
    // Recovers the near distance: m[14] is near * far / (far - near) and m[10] + 1 is far / (far -
    // near). For near 1 and far 3 that is 1.5 / 1.5 = 1.
    const float near = projection.m[14] / std::max(projection.m[10] + 1, 0.000001f);
    RenderPass pass = frame.begin(target);
    for (const DofLayer& layer : dof_layers(scene.options.dof, projection.m[5], near)) {
        const ResampleOutput output{layer.weight, depth_at(projection, layer.distance)};
        // The sharp level is -1, so it must be caught before it is used as an index.
        if (layer.level == kSharpLevel) {
            encode_resample(pass, frame.quad, sharp.texture, Resample::whole(sharp), output);
        } else {
            encode_resample(pass, frame.quad, levels_[layer.level].picture().texture,
                            layer_source(layer.level), output);
        }
    }
}

}  // namespace trov::render
