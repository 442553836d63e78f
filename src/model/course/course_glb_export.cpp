/*
 * Turns a course file into one GLB: each slot listed in kCourseLayers that holds a ZVM1 model
 * becomes a layer, and the remaining sections travel as raw blobs. export_course_glb parses the
 * section table, builds the layers through export_layer and then hands export_glb_layers pointers
 * into them, so the layer vector must stay alive and unchanged until that call returns. Both loops
 * apply the same holds_model test, which keeps a section from being written twice or dropped.
 */
#include "model/course/course_glb_export.h"

#include <algorithm>
#include <vector>

#include "course/course_file.h"
#include "model/animation/animated_nodes.h"
#include "model/course/course_model.h"
#include "model/course/course_native_json.h"
#include "model/course/packet_runs.h"
#include "model/course/road_reflection_settings.h"
#include "model/gltf/export/glb_export.h"
#include "model/mesh/zvm1.h"

namespace trov::course {
namespace {

/// What one model slot becomes.
struct ExportedLayer {
    scene::Model model;
    NativeJson native;
    zvm1::MovingParts moving_parts;
    std::vector<zvm1::ClutSet> clut_sets;
    const char* name = "";
};

// The slot switches on its own layer flag alone. The road and centre_line options keep their false
// defaults, so no guide meshes end up in an exported layer.
CourseModelOptions options_for(int slot) {
    CourseModelOptions options;
    options.scenery = slot == slot::scenery;
    options.scenery2 = slot == slot::scenery2;
    options.course_line = slot == slot::course_line;
    options.backdrop = slot == slot::backdrop;
    options.sky = slot == slot::sky;
    options.sky2 = slot == slot::sky_low;
    options.sky_object = slot == slot::sky_object;
    options.reflection = slot == slot::road_reflection;
    options.reflection_mask = slot == slot::road_reflection_mask;
    options.environment_maps = true;
    options.frame_alpha_draws = true;
    options.load_textures = true;
    return options;
}

bool holds_model(ByteSpan section) {
    return !section.empty() && zvm1::Zvm1::is_zvm1(section);
}

bool is_layer_slot(int slot) {
    return std::ranges::any_of(kCourseLayers,
                               [&](const CourseLayer& layer) { return layer.slot == slot; });
}

ExportedLayer export_layer(ByteSpan course, const CourseLayer& row, const std::string& name,
                           ByteSpan section) {
    ExportedLayer layer;
    std::vector<zvm1::AnimatedNodes> animated;
    std::vector<zvm1::PacketRecipe> recipes;
    layer.model = build_course_model(course, options_for(row.slot), name, &layer.clut_sets,
                                     &animated, &recipes);
    // The recipes are filled by the build above, and the records follow their order, so this
    // cannot run earlier.
    layer.native = native_json(section, recipes);
    // options_for chooses a single slot, so the build adds at most one entry and front() is the
    // whole result.
    if (!animated.empty()) {
        layer.moving_parts = animated.front().moving_parts();
    }
    join_packet_runs(layer.model, layer.moving_parts, layer.native);
    layer.name = row.name;
    return layer;
}

std::string reflection_settings(ByteSpan course, const CourseFile& file) {
    if (!holds_model(file.section(course, slot::road_reflection))) {
        return "";
    }
    const auto settings =
        RoadReflectionSettings::from_env0(file.section(course, slot::environment), false);
    return settings.to_ini(false);
}

}  // namespace

Bytes export_course_glb(ByteSpan course, const std::string& name, std::string* reflection_ini) {
    const CourseFile file = CourseFile::parse(course);
    std::vector<ExportedLayer> layers;
    // Only saves moving layers while the vector grows; the pointers into it are taken after the
    // last push_back.
    layers.reserve(kCourseLayers.size());
    for (const CourseLayer& row : kCourseLayers) {
        const ByteSpan section = file.section(course, row.slot);
        if (holds_model(section)) {
            layers.push_back(export_layer(course, row, name, section));
        }
    }
    std::vector<GlbLayer> glb_layers;
    for (const ExportedLayer& layer : layers) {
        glb_layers.push_back({&layer.model, layer.name, &layer.moving_parts, &layer.clut_sets,
                              &layer.native, layer.native.layer});
    }
    if (reflection_ini) {
        *reflection_ini = reflection_settings(course, file);
    }
    std::vector<GlbBlob> blobs;
    for (const CourseSection& section : file.sections) {
        const ByteSpan bytes = file.section(course, section.slot);
        // A layer slot whose bytes are not a ZVM1 model falls through and is kept as a blob.
        if (is_layer_slot(section.slot) && holds_model(bytes)) {
            continue;
        }
        blobs.push_back({"slot " + std::to_string(section.slot), bytes});
    }
    return export_glb_layers(glb_layers, {-1, false, true, false}, blobs);
}

}  // namespace trov::course
