/*
 * Draws the chosen items of a scene into an open render pass, dividing index ranges between an
 * early opaque draw and a late blended one. `encode` collects the visible meshes into the shared
 * room, then a short-lived `SceneEncoder` goes through that list stage by stage. A stage hands
 * `draw_mesh` a function that says which part of a range it wants, and `draw_range` turns that
 * part into a pipeline key, uniforms, textures and indices. The blended stage keeps pointers into
 * the list, so the list must not change while drawing goes on.
 */
#include "render/encode/scene_encoder.h"

#include <algorithm>

#include "core/maths/stable_sort_in.h"
#include "render/encode/clipped_geometry.h"
#include "render/encode/range_draw.h"
#include "render/gpu/device/gpu_context.h"

namespace trov::render {
namespace {

/// Ranges whose result depends on what has been drawn behind them.
constexpr std::uint32_t kDrawnLate = scene::kAlphaBlend | scene::kAdd | scene::kMultiplyBehind |
                                     scene::kFrameAlphaOnly | scene::kDepthOnly;

bool has_all(const scene::Primitive& range, std::uint32_t flags) {
    return (range.flags & flags) == flags;
}

bool is_soft_cutout(const scene::Primitive& range) {
    return has_all(range, scene::kAlphaTest | scene::kBlendBelowCutoff);
}

// The reference may be 0 but not negative, and the alpha must be above 0; otherwise the reflection
// is drawn in one piece, late.
bool is_split_reflection(const scene::Primitive& range) {
    return has_all(range, scene::kEnvironmentMap | scene::kUnlit | scene::kAdd) &&
           range.under.ref >= 0 && range.under.alpha > 0;
}

/// What a range draws among the opaque surfaces.
std::optional<RangePart> early_part(const DrawItem& item, const scene::Primitive& range) {
    // These tests mirror those of `late_part`, in the same order. Change both together, or a part
    // is drawn twice or not at all.
    if (item.opacity < 1) {
        return std::nullopt;
    }
    if (!range.has(kDrawnLate)) {
        return RangePart::whole;
    }
    // Only a range with some late flag gets this far, so a soft cutout without one has already
    // been drawn whole.
    if (is_soft_cutout(range)) {
        return RangePart::above_cutoff;
    }
    return is_split_reflection(range) ? std::optional(RangePart::under_reference) : std::nullopt;
}

/// What is left of it for the blended ones.
std::optional<RangePart> late_part(const DrawItem& item, const scene::Primitive& range) {
    // A faded item blends everywhere, so even its plain ranges come here; `early_part` gives it
    // nothing.
    if (item.opacity < 1) {
        return RangePart::whole;
    }
    if (!range.has(kDrawnLate)) {
        return std::nullopt;
    }
    if (is_soft_cutout(range)) {
        return RangePart::below_cutoff;
    }
    return is_split_reflection(range) ? RangePart::over_reference : RangePart::whole;
}

// For the sky, which skips the split: each range is drawn once, whatever its flags.
std::optional<RangePart> whole_range(const DrawItem&, const scene::Primitive&) {
    return RangePart::whole;
}

// Two neighbours in the list share a run if they are meshes of one item, or if both items are
// ordered and the later one asks to continue.
bool continues_run(const Visible& previous, const Visible& next) {
    return previous.item == next.item ||
           (previous.item->ordered && next.item->ordered && next.item->ordered_continue);
}

/// Draws slightly nearer, so that lines win against the faces they lie on.
Mat4 biased(Mat4 projection) {
    // Adds 0.0001 times the w row to the z row, so the depth after the division by w rises by
    // 0.0001 at any distance: 0.5 becomes 0.5001.
    for (int column = 0; column < 4; ++column) {
        projection.m[4 * column + 2] += 0.0001f * projection.m[4 * column + 3];
    }
    return projection;
}

class SceneEncoder {
public:
    // Works out once what holds for the whole view. `clipping` is true only when there is clipped
    // geometry, which is what lets `draw_replacement` follow that pointer unchecked.
    SceneEncoder(RenderPass& pass, const SceneView& scene, Items which, SceneEncoding& encoding)
        : pass_(pass),
          context_(pass.context()),
          encoding_(encoding),
          options_(scene.options),
          state_{.scene = scene,
                 .mask_pass = which == Items::spin_mask,
                 .clipping = encoding.clipped != nullptr,
                 .split_samples = context_.can_draw_half_samples() ? context_.msaa_samples() : 0,
                 .anisotropy = static_cast<float>(context_.effective_anisotropy())},
          view_projection_(scene.projection * scene.view),
          view_uniforms_(view_uniforms(state_)),
          cube_(options_.env_cube ? options_.env_cube : encoding.quad.placeholder_cube()) {}

    void encode(std::span<const Visible> visible) {
        // Every draw binds a cube, so with neither the scene's nor the placeholder there is
        // nothing valid to bind and the picture is left as it is.
        if (!cube_) {
            return;
        }
        draw_sky(visible);
        draw_opaque_and_ordered(visible);
        draw_blended(visible);
        if (options_.debug_mode != DebugMode::solid) {
            draw_outlines(visible);
        }
    }

private:
    using PartOf = std::optional<RangePart> (*)(const DrawItem&, const scene::Primitive&);

    // With outlines only, the items marked `no_cull` are still drawn filled; they are the ones
    // `draw_outlines` passes over.
    bool is_solid(const DrawItem& item) const {
        return !item.sky && (options_.debug_mode != DebugMode::outlines_only || item.no_cull);
    }

    void draw_sky(std::span<const Visible> visible) {
        for (const Visible& mesh : visible) {
            if (mesh.item->sky && options_.debug_mode != DebugMode::outlines_only) {
                draw_mesh(mesh, whole_range);
            }
        }
    }

    // Unordered meshes draw only their early parts here and leave the rest to `draw_blended`. In
    // an ordered run the late parts follow as soon as its last mesh is reached, before later items
    // are drawn.
    void draw_opaque_and_ordered(std::span<const Visible> visible) {
        std::size_t run_start = 0;
        for (std::size_t i = 0; i < visible.size(); ++i) {
            const DrawItem& item = *visible[i].item;
            // Kept up to date for skipped meshes too, so the start is right when a run ends. For
            // meshes A1, A2, B1 with B continuing A, it stays 0 and the run handed on has three
            // meshes.
            if (i > 0 && !continues_run(visible[i - 1], visible[i])) {
                run_start = i;
            }
            if (!is_solid(item)) {
                continue;
            }
            draw_mesh(visible[i], early_part);
            const bool last = i + 1 == visible.size() || !continues_run(visible[i], visible[i + 1]);
            if (item.ordered && last) {
                finish_run(visible.subspan(run_start, i + 1 - run_start));
            }
        }
    }

    // Draws the late parts in list order, without sorting by distance. The run must not be empty,
    // since its last item decides about the depth.
    void finish_run(std::span<const Visible> run) {
        for (const Visible& mesh : run) {
            if (is_solid(*mesh.item)) {
                draw_mesh(mesh, late_part);
            }
        }
        // Resetting the depth lets what follows cover this run, however near the run lies.
        if (run.back().item->depth_clear_after && encoding_.quad.ensure_quad()) {
            encoding_.quad.draw(pass_, {.depth_reset = true}, encoding_.quad.pictures(nullptr), {});
        }
    }

    // Picks the meshes with at least one late range; ordered ones are left out because
    // `finish_run` has drawn theirs.
    void draw_blended(std::span<const Visible> visible) {
        std::vector<const Visible*>& blended = encoding_.room.blended;
        blended.clear();
        for (const Visible& mesh : visible) {
            const auto is_late = [&](const scene::Primitive& range) {
                return late_part(*mesh.item, range).has_value();
            };
            if (is_solid(*mesh.item) && !mesh.item->ordered &&
                std::ranges::any_of(mesh.mesh->ranges, is_late)) {
                blended.push_back(&mesh);
            }
        }
        // Farthest first, so that nearer surfaces blend over those behind: distances 3, 9, 5 are
        // drawn as 9, 5, 3. Without sorting, the list order stands.
        if (options_.sort_blended) {
            stable_sort_in(std::span(blended), encoding_.room.sorting, std::greater{},
                           &Visible::distance);
        }
        for (const Visible* mesh : blended) {
            draw_mesh(*mesh, late_part);
        }
    }

    void draw_mesh(const Visible& visible, PartOf part_of) {
        std::optional<VertexUniforms> placement;
        for (const scene::Primitive& range : visible.mesh->ranges) {
            const std::optional<RangePart> part = part_of(*visible.item, range);
            if (!part) {
                continue;
            }
            // Worked out at the first range that is drawn and shared by the others, so a mesh with
            // no part in this stage costs no matrices.
            if (!placement) {
                placement = vertex_uniforms(state_, visible, view_projection_);
            }
            draw_range({visible, range, *part}, *placement);
        }
    }

    void draw_range(const RangeDraw& draw, const VertexUniforms& placement) {
        const std::optional<PipelineKey> key = range_key(state_, draw);
        // A range without a key or a pipeline is dropped here, before it can mark alpha as written
        // or count triangles.
        if (!key || !pass_.set_pipeline(*key)) {
            return;
        }
        // An alpha-only pass leaves its alpha behind too, and the screen must not take it.
        encoding_.marks_written |= key->alpha != AlphaWrite::off;
        // The fragment uniforms come first because the vertex lighting is derived from them.
        const FragmentUniforms fragment = range_uniforms(state_, view_uniforms_, draw, *key);
        pass_.set_uniforms(placement);
        pass_.set_uniforms(vertex_lighting(state_, draw, fragment));
        pass_.set_uniforms(fragment);
        pass_.set_textures(textures(surface_texture(draw)));

        // `copies` is 0 for a mesh that does not spin, which still needs one instance.
        const auto instances = static_cast<std::uint32_t>(std::max(draw.visible.copies, 1));
        draw_indices(draw.visible, draw.range.first, draw.range.count, instances);
        // Widened before multiplying, so large counts do not wrap at 32 bits. Two instances of 36
        // indices make 24 triangles.
        pass_.counters().triangles += std::size_t{instances} * draw.range.count / 3;
        if (state_.clipping && draw.item().guard_clip) {
            draw_replacement(draw, *key);
        }
    }

    // `first` counts from the mesh's own indices, and `index_base` moves it into the buffer that
    // the model's meshes share.
    void draw_indices(const Visible& visible, std::uint32_t first, std::uint32_t count,
                      std::uint32_t instances) {
        const GpuModel& model = *visible.item->model;
        pass_.set_geometry({model.vertex_buffer(), model.index_buffer()});
        pass_.draw({visible.mesh->index_base + first, count,
                    static_cast<std::int32_t>(visible.mesh->vertex_base), instances});
    }

    // Adds the range's clipped triangles to the draw just made, relying on the uniforms and
    // textures still set from it. The key is a copy, so the caller's stays unclipped.
    void draw_replacement(const RangeDraw& draw, PipelineKey key) {
        const ClippedGeometry::ClipRange clipped = encoding_.clipped->find(draw.item(), draw.range);
        key.clipped = true;
        if (clipped.count > 0 && pass_.set_pipeline(key)) {
            pass_.set_geometry(encoding_.clipped->geometry());
            pass_.draw({clipped.first, clipped.count});
        }
    }

    void draw_outlines(std::span<const Visible> visible) {
        const Mat4 view_projection = biased(state_.scene.projection) * state_.scene.view;
        FragmentUniforms flat = view_uniforms_;
        flat.params.mode = shading::kFlat;
        for (const Visible& mesh : visible) {
            // The pipeline is asked for last, so a skipped mesh changes no state.
            if (mesh.item->no_cull || mesh.item->sky ||
                !pass_.set_pipeline({.depth_write = true, .lines = true})) {
                continue;
            }
            VertexUniforms placement = vertex_uniforms(state_, mesh, view_projection);
            // Outlines ignore the item's far clip; zero also keeps w at 0, as the programs
            // require.
            placement.far_clip = {};
            pass_.set_uniforms(placement);
            // The default leaves `eye_dir`'s w at 0, which is none of the `vertex_mode` values.
            pass_.set_uniforms(VertexLighting{});
            pass_.set_uniforms(flat);
            pass_.set_textures(textures(white()));
            // The edge indices follow the mesh's triangle indices: with a base of 600 and 36
            // triangle indices they start at 636. One instance is enough, even for a spinning
            // item.
            draw_indices(mesh, mesh.mesh->index_count, mesh.mesh->edge_count, 1);
        }
    }

    SDL_GPUTextureSamplerBinding white() const {
        return {context_.white(), context_.sampler({.no_mips = true})};
    }

    SDL_GPUTextureSamplerBinding surface_texture(const RangeDraw& draw) const {
        // A texture on the item replaces those of all its model's slots.
        if (draw.item().texture) {
            return {draw.item().texture, context_.sampler(kClamped)};
        }
        const GpuModel::TextureSlot* slot = draw.slot();
        if (!slot || !slot->texture) {
            return white();
        }
        // Either the slot or the range can ask for clamping, separately in each direction.
        return {slot->texture,
                context_.sampler({slot->clamp_u || draw.range.has(scene::kClampU),
                                  slot->clamp_v || draw.range.has(scene::kClampV), slot->no_mips})};
    }

    // The order must match `TextureBindings`. White fills the sphere's place when the scene has
    // none, so no binding is left empty.
    TextureBindings textures(SDL_GPUTextureSamplerBinding surface) const {
        SDL_GPUTexture* sphere = options_.env_sphere ? options_.env_sphere : context_.white();
        return {{surface,
                 {cube_, context_.sampler(kClampedNoMips)},
                 {sphere, context_.sampler(options_.env_sphere ? kClamped : kClampedNoMips)}}};
    }

    // Members are initialised in this order: `state_` reads `context_`, `view_uniforms_` reads
    // `state_`, and `cube_` reads `options_`.
    RenderPass& pass_;
    GpuContext& context_;
    SceneEncoding& encoding_;
    const DrawOptions& options_;
    EncodeState state_;
    Mat4 view_projection_;
    FragmentUniforms view_uniforms_;
    SDL_GPUTexture* cube_;
};

}  // namespace

void EncodeRoom::reserve_spins(std::size_t items) {
    const std::size_t spins = spin_draws.size() + items;
    // Records pile up over a picture's encodings, so room at least doubles: with 8 records, room
    // for 10 and 5 more items, 13 do not fit and 20 are reserved.
    if (spins > spin_draws.capacity()) {
        spin_draws.reserve(std::max(spins, 2 * spin_draws.capacity()));
    }
}

void EncodeRoom::reserve_blended() {
    // Goes by capacity, not size, so these lists grow only when `visible` has grown.
    blended.reserve(visible.capacity());
    sorting.reserve(visible.capacity());
}

void EncodeRoom::take_room(std::span<const DrawItem> items) {
    reserve_spins(items.size());
    reserve_visible(items, visible);
    // Must come last, as it reads the capacity that `reserve_visible` has just settled.
    reserve_blended();
}

void encode(RenderPass& pass, const SceneView& scene, Items which, SceneEncoding& encoding) {
    const GpuContext& context = pass.context();
    if (which == Items::spin_mask && !context.can_draw_spin_copies()) {
        return;
    }
    // Zero samples turn spin copies off in the collector, and spinning items are then drawn once.
    const SpinSetup spin{context.can_draw_spin_copies() ? context.msaa_samples() : 0,
                         encoding.pixel_scale};
    EncodeRoom& room = encoding.room;
    room.reserve_spins(scene.items.size());
    collect_visible(scene, which, spin, pass.counters(), room.visible, room.spin_draws);
    // Collecting may have enlarged `visible`, so the blended lists are matched to it only now.
    room.reserve_blended();
    SceneEncoder(pass, scene, which, encoding).encode(room.visible);
}

}  // namespace trov::render
