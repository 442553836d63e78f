/*
 * Turns a course file into GPU models and lists the draw items for the race views, the mirrors and
 * the environment cube. The constructor builds the parts one after another from the same file,
 * collecting occluder geometry and average colours on the way, and then reads the visibility
 * lists. After that a frame animates, uploads and collects its items, in that order. Animating
 * changes only state on the CPU and raises `geometry_dirty`; the upload regenerates the moving
 * meshes when it finds that flag set.
 */
#include "race/scene/course/course_scene.h"

#include "core/log/log.h"
#include "model/course/course_model.h"
#include "race/scene/course/course_colours.h"

namespace trov::race {
namespace {

using course::CourseModelOptions;
using render::DrawItem;
using render::GpuModel;

constexpr bool kKeepCpuCopy = true;
constexpr int kFirstMirrorView = 2;
/// The backdrop's far clip lies a hundred times further out than the view's.
constexpr float kBackdropScale = 0.01f;

void log_bounds(const char* what, const scene::Model& model) {
    const auto& [x0, y0, z0] = model.bounds_min;
    const auto& [x1, y1, z1] = model.bounds_max;
    log_message(LogLevel::info, "Race: %s bounds (%.0f %.0f %.0f) .. (%.0f %.0f %.0f), %zu meshes",
                what, x0, y0, z0, x1, y1, z1, model.meshes.size());
}

void add_if_present(std::vector<DrawItem>& items, const std::unique_ptr<GpuModel>& model,
                    DrawItem item) {
    // A missing part is skipped here, so callers can describe an item without checking that its
    // model exists.
    if (model) {
        item.model = model.get();
        items.push_back(item);
    }
}

/// The scenery's sets, then the backdrop's.
template <typename Scene, typename Visit>
void for_each_node_set(Scene& course, Visit visit) {
    // Saved node states are a flat list without names, so saving and restoring both depend on this
    // order.
    for (auto* moving : {&course.scenery_moving, &course.backdrop_moving}) {
        for (auto& set : moving->nodes) {
            visit(set);
        }
    }
}

}  // namespace

// The constructor's arguments, bundled for the build steps. It holds references, so it must not
// outlive the constructor call.
struct CourseScene::Source {
    render::GpuContext& context;
    ByteSpan file;
    const std::string& name;

    scene::Model build(CourseModelOptions options, const char* suffix,
                       std::vector<zvm1::ClutSet>* palettes = nullptr,
                       std::vector<zvm1::AnimatedNodes>* nodes = nullptr) const {
        // Callers name only the part they want; textures are switched on here for all of them.
        options.load_textures = true;
        return course::build_course_model(file, options, name + suffix, palettes, nodes);
    }

    // A model without meshes becomes null, which `add_if_present` later skips.
    std::unique_ptr<GpuModel> upload(const scene::Model& model, bool keep_cpu_copy = false) const {
        return model.meshes.empty() ? nullptr
                                    : std::make_unique<GpuModel>(context, model, keep_cpu_copy);
    }
};

// A separate list of the nodes' meshes at their present values, which the constructor gives to the
// occluder. Frames use `refill` instead, which reuses its storage.
std::vector<scene::Mesh> CourseScene::Moving::meshes() const {
    std::vector<scene::Mesh> all;
    for (const zvm1::AnimatedNodes& set : nodes) {
        for (scene::Mesh& mesh : set.meshes()) {
            all.push_back(std::move(mesh));
        }
    }
    return all;
}

// The returned span points into `frame_meshes`, so it holds only until the next refill.
std::span<const scene::Mesh> CourseScene::Moving::refill() {
    frame_meshes.clear();
    for (const zvm1::AnimatedNodes& set : nodes) {
        set.add_meshes(frame_meshes, room);
    }
    return frame_meshes.meshes();
}

CourseScene::CourseScene(render::GpuContext& context, ByteSpan file, const std::string& name,
                         bool use_dest_alpha)
    : dest_alpha(use_dest_alpha) {
    const Source source{context, file, name};
    build_scenery(source);
    build_course_line(source);
    build_backdrop(source);
    build_skies(source);
    // The static meshes were added by the steps above. The moving ones exist only after those
    // steps, and they enter at the pose they have on loading: nothing in this class rebuilds the
    // occluder when they move.
    occluder.add(scenery_moving.meshes());
    occluder.add(backdrop_moving.meshes());
    occluder.build();
    build_environment(source);
    read_visibility(file);
}

void CourseScene::build_scenery(const Source& source) {
    std::vector<zvm1::ClutSet> palettes;
    std::vector<zvm1::AnimatedNodes> nodes;
    const scene::Model model = source.build(
        {.scenery = true, .environment_maps = dest_alpha, .frame_alpha_draws = dest_alpha}, "",
        &palettes, &nodes);
    log_bounds("scenery", model);
    scenery_meshes = model.meshes.size();
    scenery_triangles = render::model_stats(model, render::kEveryLod).triangles;
    scenery_textures = model.textures.size();
    // Scenery that is all moving nodes has no mesh, but still holds their textures.
    if (!model.meshes.empty() || !nodes.empty()) {
        scenery = std::make_unique<GpuModel>(source.context, model, kKeepCpuCopy);
    }
    // Palettes and nodes both need the model they belong to, so they are attached after it is
    // made. When `scenery` is null, both calls do nothing.
    animations.add(scenery.get(), std::move(palettes));
    set_moving(scenery_moving, source.context, scenery.get(), std::move(nodes));
    // The class's default colour stays when no primitive can be sampled.
    ground_color = average_surface_colour(model).value_or(ground_color);
    occluder.add(model.meshes);
}

void CourseScene::build_course_line(const Source& source) {
    scene::Model model = course::course_line_model(source.file, source.name + "/course_line");
    for (scene::Mesh& mesh : model.meshes) {
        for (scene::Primitive& primitive : mesh.primitives) {
            // Set before the upload, because the GPU model is made from these primitives. The line
            // is blended whatever flags it came with.
            primitive.flags |= scene::kAlphaBlend;
        }
    }
    course_line = source.upload(model, kKeepCpuCopy);
}

void CourseScene::build_backdrop(const Source& source) {
    std::vector<zvm1::ClutSet> palettes;
    std::vector<zvm1::AnimatedNodes> nodes;
    const scene::Model model = source.build({.backdrop = true}, "/backdrop", &palettes, &nodes);
    occluder.add(model.meshes);
    backdrop = source.upload(model, kKeepCpuCopy);
    if (backdrop) {
        log_bounds("backdrop", model);
        animations.add(backdrop.get(), std::move(palettes));
        set_moving(backdrop_moving, source.context, backdrop.get(), std::move(nodes));
    }
}

void CourseScene::build_skies(const Source& source) {
    const scene::Model model = source.build({.sky = true}, "/sky");
    sky = source.upload(model);
    if (sky) {
        log_bounds("sky", model);
        // The lower halves of the sky's pictures give the horizon and the upper halves the sky
        // above it. Either colour keeps its default when there are no pixels to average.
        horizon_color = average_texture_colour(model, PictureHalf::lower).value_or(horizon_color);
        sky_color = average_texture_colour(model, PictureHalf::upper).value_or(sky_color);
    }
    sky2 = source.upload(source.build({.sky2 = true}, "/sky2"));
}

void CourseScene::build_environment(const Source& source) {
    // Only palettes are requested: the environment has no Moving of its own to hold nodes.
    std::vector<zvm1::ClutSet> palettes;
    env = source.upload(source.build({.scenery2 = true}, "/env", &palettes));
    animations.add(env.get(), std::move(palettes));
    env_sky = source.upload(source.build({.sky_object = true}, "/env_sky"));
}

void CourseScene::read_visibility(ByteSpan file) {
    const course::CourseFile slots = course::CourseFile::parse(file);
    for (std::size_t view = 0; view < visibility.size(); ++view) {
        // A slot of 0 means that the view has no list, and its entry stays as constructed.
        if (const int slot = scenery_list_slot(slots, static_cast<course::SceneryView>(view))) {
            visibility[view] = course::Visibility::parse(slots.section(file, slot));
        }
    }
    env_visibility = course::Visibility::parse(slots.section(file, course::slot::visibility_cube));
}

void CourseScene::set_moving(Moving& moving, render::GpuContext& context, const GpuModel* source,
                             std::vector<zvm1::AnimatedNodes> nodes) {
    if (!source || nodes.empty()) {
        return;
    }
    moving.nodes = std::move(nodes);
    // Made from the static GPU model so that it draws with the same textures. The moving geometry
    // follows with the first `upload_moving`, since `geometry_dirty` starts out true.
    moving.model = std::make_unique<GpuModel>(context, *source, kKeepCpuCopy);
    std::size_t node_count = 0;
    std::size_t part_count = 0;
    for (const zvm1::AnimatedNodes& set : moving.nodes) {
        node_count += set.nodes.size();
        part_count += set.parts.size();
    }
    log_message(LogLevel::info, "Course: %zu moving nodes, %zu parts", node_count, part_count);
}

void CourseScene::restart_animations(float t) {
    animations.restart(t);
    for_each_node_set(*this, [](zvm1::AnimatedNodes& set) { set.reset(); });
    // A reset moves the nodes without any time passing, so the flag is raised here rather than
    // left to `animate`.
    geometry_dirty = true;
}

void CourseScene::animate(float dt) {
    animations.animate(dt);
    for_each_node_set(*this, [dt](zvm1::AnimatedNodes& set) { set.update(dt); });
    // A zero step moves nothing, but it must not lower a flag raised earlier: a restart followed
    // by `animate(0)` still has to upload.
    geometry_dirty = geometry_dirty || dt != 0;
}

CourseScene::AnimationState CourseScene::animation_state() const {
    AnimationState state{animations.state(), {}};
    for_each_node_set(*this, [&](const zvm1::AnimatedNodes& set) {
        state.nodes.push_back({set.values, set.patches});
    });
    return state;
}

void CourseScene::set_animation_state(const AnimationState& state) {
    animations.set_state(state.clut_players);
    auto saved = state.nodes.begin();
    for_each_node_set(*this, [&](zvm1::AnimatedNodes& set) {
        // Entries are matched by position: with 2 saved and 3 sets, the third set keeps its own
        // values.
        if (saved != state.nodes.end()) {
            set.values = saved->values;
            set.patches = saved->patches;
            ++saved;
        }
    });
    geometry_dirty = true;
}

void CourseScene::upload_animations() {
    animations.upload();
    upload_moving();
}

void CourseScene::upload_animations(render::Uploader& uploader) {
    animations.upload(uploader);
    // Only the pictures go through `uploader`; the moving geometry takes the same path as in the
    // other overload.
    upload_moving();
}

void CourseScene::upload_moving() {
    // Reads and lowers the flag in one step, so a second call in the same frame, or a paused frame
    // with a `dt` of 0, regenerates nothing.
    if (!std::exchange(geometry_dirty, false)) {
        return;
    }
    for (Moving* moving : {&scenery_moving, &backdrop_moving}) {
        if (moving->model) {
            moving->model->update_geometry(moving->refill());
        }
    }
}

void CourseScene::add_items(std::vector<DrawItem>& items, Vec3 eye, int view,
                            const SceneryFade* fade) const {
    const bool mirror = view >= kFirstMirrorView;
    // Centred on the eye, so that the viewer gets no nearer to it by driving. A mirror falls back
    // to the main sky when the course has no `sky2`.
    add_if_present(items, mirror && sky2 ? sky2 : sky,
                   {.matrix = render::translate(eye), .sky = true, .lights = item_lights()});
    if (!mirror) {
        add_backdrop(items);
    }
    // A fade's full groups take the place of the visibility list, and its partial levels are added
    // afterwards. Without a fade, `view` indexes the array unchecked and must be 0 to 3.
    add_scenery(items, fade ? fade->full_groups() : visibility[view].visible(eye.x, eye.y, eye.z),
                fade);
    add_if_present(
        items, course_line,
        {.draw_distance = 0, .ordered = true, .dest_alpha = dest_alpha, .guard_clip = true});
}

void CourseScene::add_backdrop(std::vector<DrawItem>& items) const {
    // The backdrop is drawn at a scale of its own, so its depths cannot be compared with the
    // scenery's. Clearing the depth afterwards keeps it behind what follows.
    DrawItem item{.draw_distance = 0,
                  .env_maps = true,
                  .lights = item_lights(),
                  .ordered = true,
                  .depth_clear_after = true,
                  .scale = kBackdropScale,
                  .guard_clip = true};
    add_if_present(items, backdrop, item);
    // Continues the ordered run that the static model began, so it must come directly after it.
    // `set_moving` makes a moving model only where there is a static one, so there is a run to
    // continue.
    item.ordered_continue = true;
    add_if_present(items, backdrop_moving.model, item);
}

void CourseScene::add_scenery(std::vector<DrawItem>& items,
                              const std::vector<std::uint16_t>* groups,
                              const SceneryFade* fade) const {
    DrawItem item{.env_maps = true,
                  .lights = item_lights(),
                  .ordered = true,
                  .dest_alpha = dest_alpha,
                  .guard_clip = true,
                  .nodes = groups};
    add_if_present(items, scenery, item);
    item.ordered_continue = true;
    add_if_present(items, scenery_moving.model, item);
    if (!fade) {
        return;
    }
    // Adds up to two more items for each level in use. A group at 5/16 is in the list whose value
    // is 0.3125 and not in `full`, so it is not drawn twice. The items keep the list's address, so
    // the fade must not be updated until they have been drawn.
    for (const SceneryFade::Group& level : fade->levels) {
        if (!level.groups.empty()) {
            item.nodes = &level.groups;
            item.fade = level.value;
            add_if_present(items, scenery, item);
            add_if_present(items, scenery_moving.model, item);
        }
    }
}

// The cube has a visibility list of its own, applied without any fade, and its items are not
// marked as ordered.
bool CourseScene::add_env_items(std::vector<DrawItem>& items, Vec3 eye,
                                const render::Mat4& orientation) const {
    add_if_present(
        items, env_sky,
        {.matrix = render::translate(eye) * orientation, .sky = true, .lights = item_lights()});
    add_if_present(items, env,
                   {.env_maps = true,
                    .lights = item_lights(),
                    .nodes = env_visibility.visible(eye.x, eye.y, eye.z)});
    return env || env_sky;
}

}  // namespace trov::race
