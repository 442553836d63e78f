/*
 * Turns a description of a filter into one full-view draw, and keeps the targets that such draws
 * can write to. Resample::whole and Resample::box fill in the coordinates and taps,
 * encode_resample packs them into the uniforms, and resample_into wraps that in a pass of its own.
 * DofLevel supplies a Picture whose used part may be smaller than its texture, which is why the
 * coordinates are scaled by the picture's extent.
 */
#include "render/passes/resample.h"

#include <algorithm>
#include <cmath>

#include "core/log/log.h"
#include "render/gpu/uploads/resources.h"

namespace trov::render {
namespace {

/// A bilinear tap covers two pixels.
float box_taps(float reduction) {
    // A reduction of 3 gives ceil(1.5) = 2 taps; one of 20 would give 10 and is held at 8.
    return std::clamp(std::ceil(reduction / 2), 1.0f, 8.0f);
}

BlendMode blend_of(const Resample& resample, const ResampleOutput& output) {
    if (resample.additive) {
        return BlendMode::additive;
    }
    // A mask needs blending even at full alpha, because pixels outside it must keep what the
    // target holds.
    return output.alpha < 1 || output.mask ? BlendMode::alpha : BlendMode::opaque;
}

}  // namespace

Resample Resample::whole(const Picture& source) {
    // The bounds lie half a pixel inside the used part, so that a bilinear tap at the edge never
    // mixes in the unused texels beyond it.
    const Vec2 low = source.to_uv({0.5f, 0.5f});
    const Vec2 high = source.extent() - low;
    return {.uv_scale = source.extent(), .bounds = {low.x, low.y, high.x, high.y}};
}

Resample Resample::box(const Picture& source, Vec2 reduction) {
    Resample resample = whole(source);
    resample.taps = {box_taps(reduction.x), box_taps(reduction.y)};
    // The taps share the reduction evenly: 3 pixels over 2 taps puts them 1.5 pixels apart.
    resample.step = source.to_uv(div_each(reduction, resample.taps));
    return resample;
}

void encode_resample(RenderPass& pass, FullViewQuad& quad, SDL_GPUTexture* source,
                     const Resample& resample, const ResampleOutput& output) {
    const PipelineKey key{.blend = blend_of(resample, output),
                          .single = pass.single(),
                          .resample = true,
                          .float_target = output.float_target};
    FragmentUniforms u;
    u.params.mode = shading::kResample;
    u.view_row0 = {resample.uv_scale.x, resample.uv_scale.y, resample.uv_offset.x,
                   resample.uv_offset.y};
    u.view_row1 = resample.bounds;
    u.grade = {resample.taps.x, resample.taps.y, resample.step.x, resample.step.y};
    u.flat_color = {resample.sigma.x, resample.sigma.y, on_if(output.mask), resample.threshold};
    u.tint = with_w(resample.gain, output.alpha);
    quad.draw(pass, key, quad.pictures(source, output.mask), u, output.depth);
}

void resample_into(const Frame& frame, const Picture& target, SDL_GPUTexture* source,
                   const Resample& resample) {
    // The old contents are not loaded, so the draw has to cover the whole view and must not blend
    // with them.
    RenderPass pass = frame.begin(
        {.color = target.texture, .view = target.used, .load = SDL_GPU_LOADOP_DONT_CARE});
    encode_resample(pass, frame.quad, source, resample);
}

bool DofLevel::ensure_dof_texture(SDL_GPUDevice* device, Size size) {
    used_ = {std::max(size.width, 1), std::max(size.height, 1)};
    // Each side grows on its own: 300x100 followed by 200x150 allocates 300x150.
    const Size needed{std::max(used_.width, allocated_.width),
                      std::max(used_.height, allocated_.height)};
    // The texture is tested too, since a 1x1 request equals the initial allocated size before any
    // texture exists.
    if (texture_ && needed == allocated_) {
        return true;
    }
    texture_.reset();
    texture_ = make_texture(device, needed);
    allocated_ = needed;
    if (!texture_) {
        log_message(LogLevel::warning, "Depth of field target %dx%d: %s", needed.width,
                    needed.height, SDL_GetError());
        *this = {};
    }
    return texture_ != nullptr;
}

}  // namespace trov::render
