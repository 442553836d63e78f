/*
 * Draws a wet road's reflection in two stages: mirrored scenery and lamp streaks go into an
 * offscreen buffer that can be blurred, then a quad filling the view lays that buffer over the
 * frame, weighted by the frame's alpha. Loading builds the models, takes the settings and ends in
 * finish, which needs both the context and the settings in place. A non-null reflection_model is
 * what marks the pass as on. Quads for the view are cached by its shape in two slots, while one
 * streak model is rewritten for every view that has streaks.
 */
#include "race/scene/wet/wet_road.h"

#include <algorithm>
#include <cmath>

#include "core/color/rgba.h"
#include "core/log/log.h"
#include "disc/vfs.h"
#include "model/course/course_model.h"
#include "model/course/env0.h"
#include "race/scene/common/effect_model.h"

namespace trov::race {
namespace {

using course::RoadReflectionSettings;
using render::DrawItem;
using render::Frustum;
using render::GpuModel;
using render::Mat4;

constexpr bool kKeepCpuCopy = true;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kClearWhite = 0x00FFFFFF;
constexpr float kQuadDepth = -0.105f;
/// One per cent beyond the edges of the view at that depth.
constexpr float kQuadReach = 0.10605f;

// A slot's extents stay those its quads were built for, so a slow drift is measured from there and
// leads to new corners once a side is off by more than 0.00001.
bool same_shape(const Frustum& a, const Frustum& b) {
    const auto close = [](float x, float y) { return std::fabs(x - y) <= 1e-5f; };
    return close(a.left, b.left) && close(a.right, b.right) && close(a.bottom, b.bottom) &&
           close(a.top, b.top);
}

const char* yes_no(bool value) {
    return value ? "yes" : "no";
}

}  // namespace

bool WetRoad::load(render::GpuContext& context, const Vfs& vfs, ByteSpan course_file,
                   ByteSpan env0) {
    *this = {};
    context_ = &context;
    if (!course::is_env0(env0, RoadReflectionSettings::kEnv0Size)) {
        return false;
    }
    try {
        load_course_models(course_file);
    } catch (const std::exception& error) {
        // An error while reading the course file, even in the visibility tables parsed last, also
        // drops the models already built, so on() is false and finish is skipped.
        log_message(LogLevel::warning, "Wet road: %s", error.what());
        *this = {};
    }
    if (on()) {
        settings = RoadReflectionSettings::from_env0(env0, false);
        finish(vfs);
    }
    return on();
}

bool WetRoad::load(render::GpuContext& context, const Vfs& vfs, const scene::Model& reflection,
                   const scene::Model& mask, const RoadReflectionSettings& given) {
    *this = {};
    context_ = &context;
    settings = given;
    // Both models need meshes here, while a course file may lack the mask and still turn the pass
    // on.
    if (reflection.meshes.empty() || mask.meshes.empty()) {
        return false;
    }
    reflection_model = std::make_unique<GpuModel>(context, reflection);
    mask_model = std::make_unique<GpuModel>(context, mask, kKeepCpuCopy);
    finish(vfs);
    return true;
}

void WetRoad::load_course_models(ByteSpan file) {
    std::vector<zvm1::ClutSet> palettes;
    const scene::Model reflection = course::build_course_model(
        file, {.reflection = true, .load_textures = true}, "reflection", &palettes);
    if (reflection.meshes.empty()) {
        return;
    }
    reflection_model = std::make_unique<GpuModel>(*context_, reflection);
    reflection_clut.add(reflection_model.get(), std::move(palettes));

    const scene::Model mask = course::build_course_model(
        file, {.reflection_mask = true, .frame_alpha_draws = true, .load_textures = true},
        "reflection_mask");
    if (!mask.meshes.empty()) {
        mask_model = std::make_unique<GpuModel>(*context_, mask, kKeepCpuCopy);
    }
    const course::CourseFile slots = course::CourseFile::parse(file);
    reflection_visibility_ =
        course::Visibility::parse(slots.section(file, course::slot::visibility_reflection));
    mask_visibility_ =
        course::Visibility::parse(slots.section(file, course::slot::visibility_reflection_mask));
}

void WetRoad::finish(const Vfs& vfs) {
    constexpr Frustum kWholeTarget{-1, 1, -1, 1};
    // The two quads read the picture half a texel off in opposite directions. The shift is divided
    // by settings.size, so the size must be final by now: in a buffer 256 wide, -0.5 texels is a u
    // of about -0.00195.
    blur_quads_[0] = make_quad(kWholeTarget, 0, -0.5f, kWhite, kEffectFlags);
    blur_quads_[1] = make_quad(kWholeTarget, 0, 0.5f, kWhite, kEffectFlags);
    if (settings.lamp_streaks) {
        load_streaks(vfs);
    }
    log_message(LogLevel::info,
                "Wet road: reflection pass, mode 0x%02X, %dx%d buffer, %d blur pass(es), mask %s, "
                "cars %s, streaks %s",
                settings.blend, settings.size[0], settings.size[1], settings.blur,
                yes_no(mask_model != nullptr), yes_no(settings.mirrored_cars),
                yes_no(streak_model != nullptr));
}

void WetRoad::load_streaks(const Vfs& vfs) {
    try {
        // Streaks are optional: without the picture, or after an error here, streak_model stays
        // null and the rest of the reflection still draws.
        const std::optional<Bytes> file = vfs.read("race/reflection.img");
        if (!file) {
            return;
        }
        Tex1::Image picture = effect_picture(*file);
        for (std::uint32_t& pixel : picture.rgba) {
            pixel |= kAlphaMask;
        }
        std::vector<scene::Vertex> vertices = uncullable_vertices(4 * kMostStreaks);
        streak_model = std::make_unique<GpuModel>(
            *context_, single_mesh_model("streaks", vertices, quad_indices(kMostStreaks),
                                         kEffectFlags | scene::kAdd,
                                         {clamped_texture("reflection", std::move(picture))}));
        // Kept only once the model exists, so a non-null streak_model means that this list holds 4
        // * kMostStreaks vertices, the room that add_buffer_items copies into.
        streak_vertices_ = std::move(vertices);
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Wet road: race/reflection.img: %s", error.what());
    }
}

std::array<scene::Vertex, 4> WetRoad::quad_corners(const Frustum& sides, float z, float texels,
                                                   std::uint32_t colour) const {
    const float u = texels / static_cast<float>(settings.size[0]);
    const float v = texels / static_cast<float>(settings.size[1]);
    constexpr scene::Float3 kNormal{0, 0, 1};
    // The corners go round from the top left with v growing downwards. They span one whole
    // picture, so a shift moves the far edge past 1 or the near edge below 0.
    return {{{{sides.left, sides.top, z}, kNormal, {u, v}, colour},
             {{sides.right, sides.top, z}, kNormal, {1 + u, v}, colour},
             {{sides.right, sides.bottom, z}, kNormal, {1 + u, 1 + v}, colour},
             {{sides.left, sides.bottom, z}, kNormal, {u, 1 + v}, colour}}};
}

scene::Model WetRoad::quad_model(const Frustum& sides, float z, float texels, std::uint32_t colour,
                                 std::uint32_t flags) const {
    const std::array<scene::Vertex, 4> corners = quad_corners(sides, z, texels, colour);
    return single_mesh_model("quad", {corners.begin(), corners.end()}, quad_indices(1), flags);
}

std::unique_ptr<GpuModel> WetRoad::make_quad(const Frustum& sides, float z, float texels,
                                             std::uint32_t colour, std::uint32_t flags) const {
    return std::make_unique<GpuModel>(*context_, quad_model(sides, z, texels, colour, flags));
}

// A view whose shape changes every frame, as a lens that widens with speed does, gives its quads
// new corners rather than new models.
void WetRoad::place_quad(Quad& quad, const Frustum& sides, float z, float texels,
                         std::uint32_t colour, std::uint32_t flags) const {
    if (!quad.model) {
        quad.shape = quad_model(sides, z, texels, colour, flags);
        quad.model = std::make_unique<GpuModel>(*context_, quad.shape);
        // A model's first new geometry takes the room that later ones are laid in: taken now,
        // with the model, a later shape allocates nothing.
        quad.model->update_geometry(quad.shape.meshes);
        return;
    }
    const std::array<scene::Vertex, 4> corners = quad_corners(sides, z, texels, colour);
    scene::Mesh& mesh = quad.shape.meshes.front();
    mesh.vertices.assign(corners.begin(), corners.end());
    mesh.primitives.front().flags = flags;
    quad.model->update_geometry(quad.shape.meshes);
}

DrawItem WetRoad::buffer_item(const GpuModel& quad, SDL_GPUTexture* texture) const {
    const auto [width, height] = settings.size;
    return {.model = &quad,
            .texture = texture,
            .gs_filter = true,
            .blur_steps = {static_cast<float>(width), static_cast<float>(height)}};
}

void WetRoad::add_buffer_items(std::vector<DrawItem>& items, const Mat4& view, Vec3 eye,
                               std::span<const Car> cars) {
    if (!on()) {
        return;
    }
    items.push_back({.model = reflection_model.get(),
                     .nodes = reflection_visibility_.visible(eye.x, eye.y, eye.z)});
    if (!streak_model) {
        return;
    }
    const std::vector<scene::Vertex>& streaks = streaks_;
    lamp_streaks(cars, settings, view, eye, streaks_);
    // The streaks fit, as both lists share the same cap. The model is given its full count of
    // vertices each time, so the rest is blanked by colour: with 3 streaks, 12 vertices are new
    // and 500 get colour 0, which adds no light.
    std::ranges::copy(streaks, streak_vertices_.begin());
    // Spare quads stay where they were, unseen.
    for (std::size_t i = streaks.size(); i < streak_vertices_.size(); ++i) {
        streak_vertices_[i].colour = 0;
    }
    // Without streaks the model keeps what an earlier view gave it, but no item is added to draw
    // it.
    if (!streaks.empty()) {
        streak_model->update_vertices(streak_vertices_);
        items.push_back({.model = streak_model.get()});
    }
}

render::DrawOptions WetRoad::buffer_options(const render::DrawOptions& view_options) const {
    render::DrawOptions options = view_options;
    options.clear_color = {};
    options.fixed_width = 0;
    // A mirror reverses the winding of triangles, so culling by winding would drop the faces that
    // should be seen.
    options.cull_mode = render::CullMode::none;
    options.cull_override = true;
    options.color16 = false;
    // A visibility of 1 means no fog; at 0.25 the fog is on with an amount of 0.75.
    options.fog = settings.fog_visibility < 1;
    options.vertex_fog = true;
    options.fog_color = settings.fog;
    options.fog_start = settings.fog_distance;
    options.fog_amount = 1 - settings.fog_visibility;
    return options;
}

SDL_GPUTexture* WetRoad::render(render::View3D& view3d, const Mat4& view, const Mat4& projection,
                                Vec3 eye, std::span<const DrawItem> items,
                                const render::DrawOptions& view_options) const {
    if (!on()) {
        return nullptr;
    }
    const auto [width, height] = settings.size;
    SDL_GPUTexture* texture = view3d.render_offscreen(0, width, height, view, projection, eye,
                                                      items, buffer_options(view_options));
    // Each pass reads half a texel off, in alternate directions, which blurs by about a texel.
    const render::DrawOptions plain{.clear_color = {}};
    // Passes write slots 1 and 2 in turn, so none reads the slot it writes: the first goes from 0
    // to 1, the second from 1 to 2, the third from 2 to 1. An even number of passes cancels the
    // shifts. A failed draw gives null, which ends the loop and is returned.
    for (int pass = 0; texture && pass < settings.blur; ++pass) {
        const DrawItem copy = buffer_item(*blur_quads_[pass % 2], texture);
        texture =
            view3d.render_offscreen(1 + pass % 2, width, height, {}, {}, {}, {&copy, 1}, plain);
    }
    return texture;
}

const WetRoad::FrameQuads& WetRoad::frame_quads(const Frustum& frustum) {
    FrameQuads* found = nullptr;
    for (FrameQuads& slot : frame_slots_) {
        if (!found && slot.mask.model && same_shape(slot.extents, frustum)) {
            found = &slot;
        }
    }
    if (!found) {
        // The slot used longest ago is given up. For shapes A, B and C in turn, A fills both slots
        // but stamps only slot 0; B then takes slot 1 with stamp 2, and C replaces A in slot 0.
        // Two views of different shapes can therefore alternate without new corners.
        found = &frame_slots_[frame_slots_[1].stamp < frame_slots_[0].stamp ? 1 : 0];
        // Both slots are made for the first shape, so that the first view of another shape
        // (a cut to another camera, which in a replay follows the music) finds room made.
        for (FrameQuads& slot : frame_slots_) {
            if (&slot == found || !slot.mask.model) {
                place_frame_quads(slot, frustum);
            }
        }
    }
    found->stamp = ++stamp_;
    return *found;
}

void WetRoad::place_frame_quads(FrameQuads& slot, const Frustum& frustum) const {
    // The frustum's sides are scaled from distance 1 to the quad's depth: a right side of 0.5
    // becomes 0.053025, just past the view's edge of 0.0525 there.
    const Frustum sides{frustum.left * kQuadReach, frustum.right * kQuadReach,
                        frustum.bottom * kQuadReach, frustum.top * kQuadReach};
    slot.extents = frustum;
    place_quad(slot.mask, sides, kQuadDepth, 0, kClearWhite, kEffectFlags | scene::kFrameAlphaOnly);
    // Colour and gain are baked into the corners, so a later change to settings.color or
    // settings.gain shows only when the slot is placed again, as it is after a load.
    place_quad(slot.reflection, sides, kQuadDepth, -0.5f,
               pack_colour(settings.color * settings.gain), kEffectFlags | scene::kAlphaBlend);
}

void WetRoad::add_frame_items(std::vector<DrawItem>& items, const Mat4& view,
                              const Frustum& frustum, SDL_GPUTexture* buffer) {
    // A null buffer, as from a failed render, leaves the frame without a reflection.
    if (!buffer || !on()) {
        return;
    }
    const FrameQuads& quads = frame_quads(frustum);
    // The quads are built in view space, so the inverse of the view sets them in front of the eye;
    // its last column is the eye's position.
    const Mat4 camera = render::inverse(view);
    if (mask_model) {
        // The quad clears the frame's alpha, and the mask writes how wet each pixel is.
        const Vec3 eye = camera.column(3);
        items.push_back({.model = quads.mask.model.get(),
                         .matrix = camera,
                         .ordered = true,
                         .dest_alpha = true});
        items.push_back({.model = mask_model.get(),
                         .ordered = true,
                         .dest_alpha = true,
                         .guard_clip = true,
                         .nodes = mask_visibility_.visible(eye.x, eye.y, eye.z)});
    }
    // This comes last because its blend reads the alpha that the clearing quad and the mask leave.
    // Without a mask, the alpha already in the frame decides.
    DrawItem reflection = buffer_item(*quads.reflection.model, buffer);
    reflection.matrix = camera;
    reflection.ordered = true;
    reflection.no_fog = true;
    reflection.blend_override = settings.blend == zvm1::kBlendByDestination
                                    ? render::BlendOverride::mix_by_frame_alpha
                                    : render::BlendOverride::add_by_frame_alpha;
    items.push_back(reflection);
}

}  // namespace trov::race
