/*
 * Builds scene models from the ZVM1 sections of a course file. build_course_model walks kLayers;
 * for each chosen slot append_layer builds the section with zvm1_model and joins it to the shared
 * model through append_model. Guide meshes follow, and the bounds are computed once at the end.
 * Each layer numbers its textures from zero, so the indices in primitives, clut sets and animated
 * nodes are all shifted by the number of textures the model held before that layer.
 */
#include "model/course/course_model.h"

#include "model/animation/animated_nodes.h"
#include "model/builder/build_model.h"
#include "model/course/guide_meshes.h"
#include "model/mesh/coplanar_overlays.h"
#include "model/mesh/zvm1.h"

namespace trov::course {
namespace {

constexpr std::uint32_t kCentreLineColour = 0xFFFFFF00;
constexpr std::uint32_t kAiLineColour = 0xFF0000FF;
constexpr float kAiLineSpacing = 2;

struct Layer {
    int slot;
    const char* name;
    // The option that switches this layer on, as a member pointer, so that one loop can test every
    // row.
    bool CourseModelOptions::*chosen;
};

/// In the order in which they are built.
constexpr Layer kLayers[] = {
    {slot::scenery, "scenery", &CourseModelOptions::scenery},
    {slot::scenery2, "scenery2", &CourseModelOptions::scenery2},
    {slot::course_line, "course_line", &CourseModelOptions::course_line},
    {slot::road_reflection, "reflection", &CourseModelOptions::reflection},
    {slot::road_reflection_mask, "reflection_mask", &CourseModelOptions::reflection_mask},
    {slot::backdrop, "backdrop", &CourseModelOptions::backdrop},
    {slot::sky_object, "sky_object", &CourseModelOptions::sky_object},
    {slot::sky, "sky", &CourseModelOptions::sky},
    {slot::sky_low, "sky2", &CourseModelOptions::sky2},
};

// The caller decides the level of detail, textures, frame alpha draws and sheen. The rest is
// fixed, apart from carry_state, which only the course line slot turns on.
zvm1::Options layer_options(const CourseModelOptions& options, int layer_slot) {
    zvm1::Options build;
    build.params.lod = options.lod;
    build.environment_maps = options.environment_maps;
    build.destination_alpha = options.environment_maps;
    build.load_textures = options.load_textures;
    build.frame_alpha_draws = options.frame_alpha_draws;
    build.carry_state = layer_slot == slot::course_line;
    build.texture_alpha_test = true;
    build.environment_textures = true;
    build.gs_state = true;
    build.fog = true;
    return build;
}

scene::Model zvm1_model(ByteSpan bytes, const zvm1::Options& options, const std::string& layer) {
    zvm1::Zvm1 parsed = zvm1::Zvm1::parse(bytes);
    for (zvm1::Chunk& chunk : parsed.chunks) {
        if (!options.environment_maps && chunk.kind() == zvm1::Chunk::kSheen) {
            // Only the packets go. The emptied chunk keeps its place, so the indices of the chunks
            // after it do not shift.
            chunk.packets.clear();
        }
    }
    scene::Model model = zvm1::build_model(parsed, options, layer);
    for (scene::Mesh& mesh : model.meshes) {
        // The layer prefix keeps equally named meshes of different layers apart once they share
        // one model.
        mesh.name = layer + "/" + mesh.name;
        zvm1::mark_coplanar_overlays(mesh);
    }
    return model;
}

// Takes the options by value because it points animated_nodes at a local, which must not reach the
// caller's copy.
void append_layer(scene::Model& model, ByteSpan bytes, zvm1::Options options, const char* layer,
                  std::vector<zvm1::AnimatedNodes>* animated) {
    // The list may already hold the sets of earlier layers, which have had their shift. Only
    // entries from here on belong to this layer. With 10 textures and 3 sets present, a new set
    // with first 2 becomes 12, while sets 0 to 2 stay as they are.
    const std::size_t first_set = options.clut_sets ? options.clut_sets->size() : 0;
    // Must be read before append_model, which makes the texture list longer.
    const auto texture_base = static_cast<int>(model.textures.size());
    zvm1::AnimatedNodes moving;
    options.animated_nodes = animated ? &moving : nullptr;
    append_model(model, zvm1_model(bytes, options, layer));

    for (std::size_t i = first_set; options.clut_sets && i < options.clut_sets->size(); ++i) {
        (*options.clut_sets)[i].first += texture_base;
    }
    // A layer without moving nodes adds no entry, so a position in this list is not a layer
    // number.
    if (animated && !moving.nodes.empty()) {
        moving.rebase_textures(texture_base);
        animated->push_back(std::move(moving));
    }
}

void append_guides(scene::Model& model, const Course& course, const CourseModelOptions& options) {
    if (options.road) {
        model.meshes.push_back(make_road_mesh(course.road));
    }
    if (!options.centre_line) {
        return;
    }
    model.meshes.push_back(
        make_ribbon(course.road.centre_line(), 0.6f, kCentreLineColour, 0.2f, "centre_line"));
    const std::vector<AiLine>& lines = course.ai_lines.lines;
    if (!lines.empty() && !lines[0].points.empty()) {
        const std::vector<Vec3> points = lines[0].sample(course.road, kAiLineSpacing);
        model.meshes.push_back(make_ribbon(points, 1.2f, kAiLineColour, 0.3f, "ai_line0"));
    }
}

}  // namespace

Course load_course(ByteSpan file) {
    Course course;
    course.file = CourseFile::parse(file);
    if (course.file.find(slot::road)) {
        course.road = Road::parse(course.file.section(file, slot::road));
    }
    if (course.file.find(slot::ai_lines)) {
        course.ai_lines = AiLines::parse(course.file.section(file, slot::ai_lines));
        // Projection reads the road, which is why the road slot is parsed first.
        course.ai_lines.project(course.road);
    }
    return course;
}

scene::Model build_course_model(ByteSpan file, const CourseModelOptions& options, std::string name,
                                std::vector<zvm1::ClutSet>* clut_sets,
                                std::vector<zvm1::AnimatedNodes>* animated,
                                std::vector<zvm1::PacketRecipe>* recipes) {
    const CourseFile slots = CourseFile::parse(file);
    scene::Model model;
    model.name = std::move(name);
    for (const Layer& layer : kLayers) {
        const ByteSpan bytes = slots.section(file, layer.slot);
        if (options.*layer.chosen && zvm1::Zvm1::is_zvm1(bytes)) {
            zvm1::Options build = layer_options(options, layer.slot);
            build.clut_sets = clut_sets;
            build.recipes = recipes;
            append_layer(model, bytes, build, layer.name, animated);
        }
    }
    if (options.road || options.centre_line) {
        // load_course parses the file a second time, which is only paid for when a guide is
        // wanted.
        append_guides(model, load_course(file), options);
    }
    // append_model leaves the bounds alone, so they are computed after the last mesh has been
    // added.
    model.compute_bounds();
    return model;
}

// environment_maps stays false here, so the sheen chunks are emptied. Without a ZVM1 model in the
// slot, the result is an empty model that still carries the name.
scene::Model course_line_model(ByteSpan file, std::string name) {
    const ByteSpan bytes = CourseFile::parse(file).section(file, slot::course_line);
    scene::Model model;
    model.name = std::move(name);
    if (zvm1::Zvm1::is_zvm1(bytes)) {
        const zvm1::Options options =
            layer_options({.frame_alpha_draws = true, .load_textures = true}, slot::course_line);
        // `name` was moved from above, so the mesh prefix has to be read from model.name.
        append_model(model,
                     zvm1_model(bytes, options, model.name.empty() ? "course_line" : model.name));
        model.compute_bounds();
    }
    return model;
}

void append_model(scene::Model& into, scene::Model part) {
    const auto texture_base = static_cast<std::int32_t>(into.textures.size());
    for (scene::Texture& texture : part.textures) {
        into.textures.push_back(std::move(texture));
    }
    for (scene::Mesh& mesh : part.meshes) {
        for (scene::Primitive& primitive : mesh.primitives) {
            // A negative index means no texture and must stay negative. With 5 textures already in
            // `into`, index 2 becomes 7 and -1 stays -1.
            if (primitive.texture >= 0) {
                primitive.texture += texture_base;
            }
        }
        into.meshes.push_back(std::move(mesh));
    }
}

}  // namespace trov::course
