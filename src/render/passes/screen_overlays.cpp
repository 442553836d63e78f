/*
 * Gathers up to three screen batches into one vertex and index list, uploads them together, and
 * later draws each in its own layer. upload_screen must come first in a frame, since it decides
 * which layers exist and where their indices start. The first layer reads a copy of the scene, so
 * prepare_scene_copy must run before that layer is encoded and outside any render pass. The other
 * two layers read their runs' sprites.
 */
#include "render/passes/screen_overlays.h"

#include <algorithm>

#include "core/color/rgba.h"
#include "core/maths/numeric.h"
#include "render/gpu/device/gpu_context.h"
#include "render/passes/dof_layers.h"

namespace trov::render {
namespace {

/// The room the overlays' lists take at their first frame: more than the three batches of a night
/// race's view hold, so that their growing now and then takes no new room.
constexpr std::size_t kVertexRoom = 2048;
constexpr std::size_t kIndexRoom = 3072;

std::uint8_t to_byte(float channel) {
    return saturate_round<std::uint8_t>(channel * 255);
}

/// From (0, 0) at the rectangle's top left to (1, 1) at its bottom right.
Vec2 within(const SDL_FRect& rect, float x, float y) {
    // The lower limit keeps a rectangle with no width or height from dividing by zero.
    return {(x - rect.x) / std::max(rect.w, 0.000001f), (y - rect.y) / std::max(rect.h, 0.000001f)};
}

}  // namespace

void ScreenOverlays::take_room() {
    vertices_.reserve(kVertexRoom);
    indices_.reserve(kIndexRoom);
}

void ScreenOverlays::upload_screen(const Frame& frame, const DrawOptions& options,
                                   const Picture& view) {
    // Only pointers are kept, and encode_screen reads the runs through them, so the batches must
    // live until the last layer is encoded.
    batches_ = {options.screen_before, options.screen_after_scene, options.screen_after};
    vertices_.clear();
    indices_.clear();
    take_room();
    for (std::size_t layer = 0; layer < batches_.size(); ++layer) {
        // All layers share one index list, so each remembers where its own part starts.
        first_index_[layer] = static_cast<std::uint32_t>(indices_.size());
        if (batches_[layer] && !batches_[layer]->empty()) {
            append(*batches_[layer], static_cast<Layer>(layer) == Layer::before, view);
        } else {
            batches_[layer] = nullptr;
        }
    }
    // The upload succeeds or fails for all layers at once. On failure every pointer is cleared, so
    // has() is false and nothing draws from stale buffers.
    if (indices_.empty() || !streamed_.upload<scene::Vertex>(frame.context.device(), frame.commands,
                                                             vertices_, indices_)) {
        batches_ = {};
    }
}

void ScreenOverlays::append(const ScreenBatch& batch, bool reads_scene, const Picture& view) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const ScreenBatch::Vertex& v : batch.vertices) {
        const Vec2 at = within(batch.rect, v.x, v.y);
        // For the scene copy, u and v are positions in the batch's rectangle. They become
        // fractions of it and are then scaled to the used part of the texture; sprite coordinates
        // pass unchanged.
        const Vec2 uv =
            reads_scene ? mul_each(within(batch.rect, v.u, v.v), view.extent()) : Vec2{v.u, v.v};
        // Maps the rectangle to clip space with y turned over: its top left (0, 0) becomes (-1, 1)
        // and its bottom right (1, 1) becomes (1, -1). The scene-reading layer is put at depth 1.
        vertices_.push_back({{at.x * 2 - 1, 1 - at.y * 2, reads_scene ? 1 : v.z},
                             {0, 0, 1},
                             {uv.x, uv.y},
                             pack_rgba(to_byte(v.r), to_byte(v.g), to_byte(v.b), to_byte(v.a))});
    }
    // Batch indices count from the batch's own first vertex. With 4 vertices already in the list,
    // index 2 becomes 6.
    for (const std::uint32_t index : batch.indices) {
        indices_.push_back(base + index);
    }
}

void ScreenOverlays::prepare_scene_copy(const Frame& frame, const Picture& copy, float aspect) {
    scene_copy_ = copy;
    const Size field{saturate_round(console_width(aspect)), kConsoleHeight / 2};
    // The tests run in order, so the low target is only made for a tall enough copy with a usable
    // quad. If either step fails, the layer falls back to the plain copy.
    low_in_use_ = copy.used.height > kConsoleHeight && frame.quad.ensure_quad() &&
                  low_resolution_.ensure_dof_texture(frame.context.device(), field);
    if (low_in_use_) {
        // The reduction is copy pixels per low pixel on each axis, so the low picture covers the
        // same field as the copy.
        const Picture low = low_resolution_.picture();
        resample_into(frame, low, copy.texture,
                      Resample::box(copy, div_each(to_vec2(copy.used), to_vec2(low.used))));
    }
}

FragmentUniforms ScreenOverlays::scene_copy_uniforms() const {
    FragmentUniforms u;
    u.params.mode = shading::kPictureCopy;
    if (low_in_use_) {
        const Vec2 copy = scene_copy_.extent();
        const Vec2 low = low_resolution_.picture().extent();
        u.flat_color[3] = 1;
        // Both extents go along with their ratio, which turns a coordinate in the copy into the
        // matching one in the low picture, as their textures may be filled to different degrees.
        u.view_row0 = {copy.x, copy.y, low.x, low.y};
        u.view_row1 = {low.x / copy.x, low.y / copy.y, 0, 0};
    }
    return u;
}

void ScreenOverlays::encode_screen(RenderPass& pass, FullViewQuad& quad, Layer layer) const {
    if (!has(layer) || !quad.placeholder_cube()) {
        return;
    }
    const bool reads_scene = layer == Layer::before;
    const bool composite = reads_scene && low_in_use_;
    SDL_GPUTexture* low = composite ? low_resolution_.picture().texture : nullptr;
    pass.reset_area();
    for (const ScreenBatch::Run& run : batch(layer)->runs) {
        // A pipeline that cannot be set costs only its own run; the others still draw.
        if (run.count == 0 || !pass.set_pipeline({.blend = run.mode, .fx = composite})) {
            continue;
        }
        SDL_GPUTexture* sprite = run.sprite ? run.sprite->gpu_texture.get() : nullptr;
        pass.set_geometry(streamed_.geometry());
        pass.set_uniforms(VertexUniforms{});
        pass.set_uniforms(VertexLighting{});
        pass.set_uniforms(reads_scene ? scene_copy_uniforms() : FragmentUniforms{});
        pass.set_textures(quad.pictures(reads_scene ? scene_copy_.texture : sprite, low));
        // Repeats draw the same triangles again, so a blended run builds up; a count of 0 draws
        // nothing.
        for (int repeat = 0; repeat < run.repeat; ++repeat) {
            pass.draw({first_index_[static_cast<int>(layer)] + run.first, run.count});
        }
    }
}

}  // namespace trov::render
