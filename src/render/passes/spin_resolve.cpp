/*
 * Softens the screen areas of spinning parts by blending a box-filtered copy of the scene over the
 * scene itself. The two wanted functions tell the caller whether a mask or a filter is worth its
 * cost. The mask has to be drawn after the scene, while its depth is still stored, and before
 * spin_resolve samples it. Each record then gives an area, a box size and a strength.
 */
#include "render/passes/spin_resolve.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"
#include "render/gpu/device/gpu_context.h"
#include "render/passes/resample.h"

namespace trov::render {
namespace {

// More samples leave less for the filter to do: a blur of 2 gives 0.5 at 4 samples and 1 at 2
// samples or fewer.
float filter_strength(const GpuContext& context, const SpinRecord& spin) {
    return std::min(spin.blur / static_cast<float>(context.msaa_samples()), 1.0f);
}

// A period of 1 would average a pixel with itself, and a strength under 0.02 would hardly show.
bool needs_filter(const GpuContext& context, const SpinRecord& spin) {
    return spin.period > 1 && filter_strength(context, spin) >= 0.02f;
}

// Turns clip-space bounds into whole pixels, rounding outwards so that no touched pixel is lost.
// In a view 200 wide, x from -0.5 to 0.5 covers pixels 50 to 150. Clip y points up, so the high y
// gives the top. Bounds wholly off the view collapse to an empty rectangle, which spin_resolve
// skips.
SDL_Rect pixel_area(const SpinRecord& spin, Size view) {
    const Vec2 size = to_vec2(view);
    const auto within = [](float edge, int side) {
        return std::clamp(saturate_cast(edge), 0, side);
    };
    const int left = within(std::floor((0.5f * spin.low.x + 0.5f) * size.x), view.width);
    const int right = within(std::ceil((0.5f * spin.high.x + 0.5f) * size.x), view.width);
    const int top = within(std::floor((0.5f - 0.5f * spin.high.y) * size.y), view.height);
    const int bottom = within(std::ceil((0.5f - 0.5f * spin.low.y) * size.y), view.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace

bool spin_mask_wanted(const GpuContext& context, std::span<const DrawItem> items) {
    return context.can_draw_spin_copies() && std::ranges::any_of(items, [](const DrawItem& item) {
               return is_among(item, Items::spin_mask);
           });
}

bool spin_filter_wanted(const GpuContext& context, std::span<const SpinRecord> spin_draws) {
    return std::ranges::any_of(spin_draws,
                               [&](const SpinRecord& spin) { return needs_filter(context, spin); });
}

bool encode_spin_mask(const Frame& frame, ViewTargets& targets, const SceneView& scene,
                      SceneEncoding& encoding) {
    if (!targets.ensure_post(frame.context.device(), targets.spin_mask)) {
        return false;
    }
    // White means unchanged for the resample draw, so the clear shuts every pixel out and the
    // black items open theirs.
    PassTarget target =
        targets.samples.into(targets.spin_mask.get(), targets.view_size, {1, 1, 1, 1});
    // Overrides the usual depth clear, so that scene parts in front of a spin item still hide it
    // from the mask.
    target.load_depth = true;
    // Takes this pass's counts and is dropped, which keeps the mask out of the frame's statistics.
    FrameCounters not_counted;
    RenderPass pass(frame.context, frame.commands, target, not_counted);
    encode(pass, scene, Items::spin_mask, encoding);
    return true;
}

void spin_resolve(const Frame& frame, ViewTargets& targets, SDL_GPUTexture* scene_target,
                  std::span<const SpinRecord> spin_draws, bool masked) {
    if (!targets.ensure_post(frame.context.device(), targets.screen_copy) ||
        !frame.quad.ensure_quad()) {
        return;
    }
    const Picture copy = targets.picture(targets.screen_copy.get());
    // A texture cannot be sampled while it is the colour target. The copy also gives every record
    // the unfiltered scene to read, even where areas overlap.
    copy_picture(frame.commands, scene_target, copy.texture, copy.used, frame.cycle);

    // Loading keeps the scene, since only the records' areas are drawn over.
    RenderPass pass =
        frame.begin({.color = scene_target, .view = copy.used, .load = SDL_GPU_LOADOP_LOAD});
    for (const SpinRecord& spin : spin_draws) {
        const SDL_Rect area = pixel_area(spin, copy.used);
        if (!needs_filter(frame.context, spin) || SDL_RectEmpty(&area)) {
            continue;
        }
        Resample box = Resample::whole(copy);
        // A period of 4 asks for 4 by 4 taps, one pixel apart.
        box.taps = to_vec2({spin.period, spin.period});
        box.step = copy.to_uv({1, 1});
        // The quad spans the whole view, so the scissor alone limits the filter to this record's
        // area.
        pass.set_scissor(area);
        encode_resample(pass, frame.quad, copy.texture, box,
                        {.alpha = filter_strength(frame.context, spin),
                         .mask = masked ? targets.spin_mask.get() : nullptr});
    }
}

}  // namespace trov::render
