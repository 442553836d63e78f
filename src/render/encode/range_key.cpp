/*
 * Decides whether a range is drawn at all and, if so, which fixed pipeline state draws it.
 * range_key first turns away hidden ranges, gives the mask pass its short key, then settles
 * blending, depth, program and outputs in that order. The order matters, because later steps read
 * or overrule what earlier ones put in the key. The RangeDraw queries say where a range's texture
 * comes from, and the uniform code asks them too, so that both agree.
 */
#include "render/encode/range_draw.h"

namespace trov::render {
namespace {

/// Ranges that are no solid part of the shape, and so no part of its spin mask.
constexpr std::uint32_t kNotInMask =
    scene::kAdd | scene::kMultiplyBehind | scene::kFrameAlphaOnly | scene::kDepthOnly;

// Multiplying wins over adding, and adding over alpha blending; an item less than fully opaque
// turns an otherwise opaque range into a blended one.
BlendMode own_blend(const scene::Primitive& range, const DrawItem& item) {
    if (range.has(scene::kMultiplyBehind)) {
        return BlendMode::multiply;
    }
    if (range.has(scene::kAdd)) {
        return BlendMode::additive;
    }
    return range.has(scene::kAlphaBlend) || item.opacity < 1 ? BlendMode::alpha : BlendMode::opaque;
}

BlendMode blend_of(const scene::Primitive& range, const DrawItem& item) {
    const BlendMode blend = own_blend(range, item);
    if (blend == BlendMode::opaque || item.blend_override == BlendOverride::none) {
        return blend;
    }
    return item.blend_override == BlendOverride::mix_by_frame_alpha ? BlendMode::mix_by_frame_alpha
                                                                    : BlendMode::add_by_frame_alpha;
}

CullMode cull_of(const RangeDraw& draw, const DrawOptions& options) {
    CullMode cull = draw.range.has(scene::kDoubleSided) ? draw.item().cull_marked : CullMode::back;
    if (options.cull_override) {
        cull = options.cull_mode;
    }
    // A mirrored view reverses the winding of triangles, so the faces to drop swap sides.
    if (options.mirror && cull != CullMode::none) {
        return cull == CullMode::back ? CullMode::front : CullMode::back;
    }
    return cull;
}

/// Whether the cheap program, which lights and fogs nothing per fragment, gives the same picture.
bool plain_suffices(const RangeDraw& draw, const DrawOptions& options) {
    const scene::Primitive& range = draw.range;
    // Fog left to the fragments, or a reflection worked out there, rules the cheap program out.
    return !range.has(scene::kDepthOnly) && (options.vertex_fog || !options.fog) &&
           (!range.has(scene::kEnvironmentMap) || draw.environment_per_vertex()) &&
           (range.has(scene::kUnlit) || range.material.enabled);
}

void choose_program(PipelineKey& key, const EncodeState& state, const RangeDraw& draw) {
    const DrawItem& item = draw.item();
    key.spin_copy = draw.visible.copies > 0;
    // Copies are excluded because sample_selection passes the sample mask and the copy count in
    // the same uniform slot. Returning here leaves plain, gs_filter and fx at their defaults.
    if (item.sample_half != SampleHalf::all && state.split_samples > 0 && !key.spin_copy) {
        key.half_samples = true;
        return;
    }
    const bool blurred = item.wheel_blur != WheelBlur::none;
    key.plain = !blurred && !key.spin_copy && plain_suffices(draw, state.scene.options);
    key.gs_filter = key.plain && item.texture && item.gs_filter;
    // Also covers an item that asks for the filter while the plain program is ruled out.
    key.fx = blurred || (item.gs_filter && !key.gs_filter);
}

// Depth-only and alpha-only ranges overrule the blend chosen before. The dest_alpha branch applies
// only without coverage, so coverage must be set before this runs.
void choose_outputs(PipelineKey& key, const RangeDraw& draw) {
    const scene::Primitive& range = draw.range;
    if (range.has(scene::kDepthOnly)) {
        key.blend = BlendMode::opaque;
        key.depth_only = true;
    } else if (range.has(scene::kFrameAlphaOnly)) {
        key.blend = BlendMode::opaque;
        key.alpha = AlphaWrite::only;
    } else if (draw.item().dest_alpha && !key.coverage) {
        if (range.has(scene::kAddByFrameAlpha) && range.has(scene::kAdd)) {
            key.blend = BlendMode::add_by_frame_alpha;
        } else if (!range.has(scene::kKeepFrameAlpha)) {
            key.alpha = AlphaWrite::replace;
        }
    }
}

}  // namespace

const GpuModel::TextureSlot* RangeDraw::slot() const {
    const auto& slots = item().model->texture_slots();
    // A negative index becomes a huge unsigned number and so fails the bounds test.
    const auto index = static_cast<std::size_t>(range.texture);
    return index < slots.size() ? &slots[index] : nullptr;
}

bool RangeDraw::textured() const {
    return item().texture || (slot() && slot()->texture);
}

bool RangeDraw::texture_is_environment() const {
    return item().env_maps && range.has(scene::kEnvironmentMap) && textured();
}

bool RangeDraw::environment_per_vertex() const {
    return texture_is_environment() && range.environment.kind != 0;
}

std::optional<PipelineKey> range_key(const EncodeState& state, const RangeDraw& draw) {
    const DrawOptions& options = state.scene.options;
    const scene::Primitive& range = draw.range;
    const DrawItem& item = draw.item();
    if ((item.hide_marked && range.has(scene::kGlass)) ||
        (state.mask_pass && range.has(kNotInMask))) {
        return std::nullopt;
    }
    PipelineKey key{.cull = cull_of(draw, options)};
    if (state.mask_pass) {
        key.spin_copy = true;
        key.spin_mask = true;
        return key;
    }

    key.blend = blend_of(range, item);
    // The soft edge must not write depth, or its nearly clear fragments would hide what is drawn
    // behind them later.
    key.depth_write =
        draw.part != RangePart::below_cutoff && !range.has(scene::kNoDepthWrite) && !item.sky;
    key.depth_bias = range.has(scene::kOverlay);
    key.coverage = options.clear_color[3] < 1 || options.coverage_alpha;
    choose_program(key, state, draw);
    choose_outputs(key, draw);
    key.coverage_blend = options.coverage_alpha && !key.depth_only;
    // An alpha-only range is dropped unless its item has dest_alpha.
    if (key.alpha == AlphaWrite::only && !item.dest_alpha) {
        return std::nullopt;
    }
    return key;
}

}  // namespace trov::render
