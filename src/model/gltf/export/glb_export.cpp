/*
 * Builds one GLB from a list of layers. Each layer that has a model is written in turn into a
 * shared ExportState, which gathers the JSON text of nodes, meshes, materials and images along
 * with the binary buffer. Indices run on across layers, while state.layer starts afresh for each
 * one. Animation text and blobs follow the layers, and the JSON document is put together last
 * because its sections depend on the final counts and flags.
 */
#include "model/gltf/export/glb_export.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/process/app_identity.h"
#include "model/gltf/export/export_state.h"
#include "model/gltf/json_text.h"

namespace trov {
namespace gltf {
namespace {

/// Moving parts are sampled over their longest period, but no longer than this.
constexpr float kMaxAnimationSeconds = 60;

// Seconds until an animator repeats, or 0 if it has no period. The sign of the speed only sets
// direction, so it is dropped: kAngle at speed -90 gives 360 / 90 = 4 seconds.
float period_for_span(const zvm1::MovingParts::Animator& a) {
    // Dividing by a zero speed would give infinity and stretch the whole animation to the cap.
    if (a.speed == 0 || std::isnan(a.speed)) {
        return 0;
    }
    const float s = std::abs(a.speed);
    using Kinds = zvm1::Zvm1::Animator;
    switch (a.type) {
    case Kinds::kAngle:
    case Kinds::kTurnX:
    case Kinds::kTurnY:
    case Kinds::kTurnZ:
        return 360 / s;
    case Kinds::kFlip:
        // With first 0, end 8 and speed 4 this gives 2 seconds; an empty or reversed range counts
        // as still.
        return a.end > a.first ? static_cast<float>(a.end - a.first) / s : 0;
    case Kinds::kWave:
        return 1 / s;
    default:
        return 0;
    }
}

// Takes the longest single period, not a common multiple. A turn at speed 3 needs 120 seconds and
// is cut to 60; with no moving animator the result is 0.
float animation_seconds_of(const std::vector<GlbLayer>& layers) {
    float longest = 0;
    for (const GlbLayer& layer : layers) {
        if (!layer.moving_parts) {
            continue;
        }
        for (const auto& animator : layer.moving_parts->animators) {
            longest = std::max(longest, period_for_span(animator));
        }
    }
    return std::min(longest, kMaxAnimationSeconds);
}

bool environment_mapped(const scene::Primitive& prim) {
    return prim.has(scene::kEnvironmentMap) || prim.environment.kind != 0;
}

bool passes_lod(const ExportState& state, const scene::Mesh& mesh) {
    return state.options.lod < 0 || mesh.lod == state.options.lod;
}

// Has to run before the meshes are exported, because materials get their names then. It looks at
// the model's primitives, not the exported ones, so a wheel still gets "chrome" names when its
// environment-mapped passes are left out.
void scan_wheel_environment(ExportState& state) {
    if (!state.options.wheel) {
        return;
    }
    for (const scene::Mesh& mesh : state.model().meshes) {
        if (passes_lod(state, mesh) && std::ranges::any_of(mesh.primitives, environment_mapped)) {
            state.layer.wheel_environment = true;
        }
    }
}

void write_textures(ExportState& state) {
    // Taken before the first texture is added: add_material later finds model texture t at this
    // index plus t, so the model's textures must go in as one unbroken run, ahead of any
    // brightened copy.
    state.layer.first_texture_index = state.texture_count;
    for (const scene::Texture& texture : state.model().textures) {
        add_texture(state, texture, nullptr, "");
        state.layer.image_names.push_back(state.current_image_name);
    }
    // Sized here because seen_copy assigns by texture index later.
    state.layer.seen_names.assign(state.model().textures.size(), "");
}

void write_mesh_nodes(ExportState& state) {
    for (const scene::Mesh& mesh : state.model().meshes) {
        if (!passes_lod(state, mesh)) {
            continue;
        }
        const MeshRef ref = export_mesh(state, mesh, nullptr, false);
        // A negative index means no primitive passed the export filter, so no node is made for the
        // mesh.
        if (ref.index < 0) {
            continue;
        }
        std::string extras;
        if (mesh.lod != 0) {
            extras = "\"lod\":" + std::to_string(mesh.lod);
        }
        // Only values that differ from the defaults, lod 0 and node -1, are written. Lod 2 with
        // node 5 gives "lod":2,"node":5.
        if (mesh.node != -1) {
            extras +=
                (extras.empty() ? "" : ",") + std::string("\"node\":") + std::to_string(mesh.node);
        }
        std::string body = "\"name\":" + quoted(mesh.name) +
                           ",\"mesh\":" + std::to_string(ref.index) + turned_matrix(mesh.transform);
        if (!extras.empty()) {
            body += ",\"extras\":{\"trov\":{" + extras + "}}";
        }
        state.layer.lod_nodes[mesh.lod].push_back(state.nodes.add_node(body));
    }
}

void write_layer(ExportState& state, const GlbLayer& layer) {
    // The reset drops texture names, cached pieces and node lists, which are valid for one layer
    // only. close_layer must stay last, since it builds the tree from the nodes collected in
    // state.layer.
    state.layer = LayerState{};
    state.layer.layer = &layer;
    write_textures(state);
    scan_wheel_environment(state);
    write_mesh_nodes(state);
    write_moving_parts(state);
    write_colour_sets(state);
    close_layer(state);
}

// Optional sections are left out when they have no entries, because glTF does not allow empty
// top-level arrays.
std::string document(ExportState& state, const std::vector<GlbLayer>& layers,
                     const std::string& animation) {
    std::string out =
        "{\"asset\":{\"version\":\"2.0\",\"generator\":" + quoted(app_identity().name) +
        ",\"extras\":{\"trov\":{\"version\":1}}}";
    std::string extensions;
    if (state.unlit_used) {
        extensions = "\"KHR_materials_unlit\"";
    }
    if (state.specular_used) {
        extensions += std::string(extensions.empty() ? "" : ",") + "\"KHR_materials_specular\"";
    }
    if (!extensions.empty()) {
        out += ",\"extensionsUsed\":[" + extensions + "]";
    }
    const std::string scene_name =
        !layers.empty() && layers.front().model ? layers.front().model->name : "";
    out += ",\"scene\":0,\"scenes\":[{\"name\":" + quoted(scene_name) + ",\"nodes\":[" +
           join(state.root_nodes) + "]}]";
    if (state.nodes.node_count != 0) {
        out += ",\"nodes\":[" + state.nodes.nodes + "]";
    }
    if (state.mesh_count != 0) {
        out += ",\"meshes\":[" + state.meshes + "]";
    }
    if (!animation.empty()) {
        out += ",\"animations\":[" + animation + "]";
    }
    if (!state.material_list.empty()) {
        out += ",\"materials\":[" + state.material_list + "]";
    }
    if (state.image_count != 0) {
        out += ",\"images\":[" + state.image_list + "],\"textures\":[" + state.texture_list +
               "],\"samplers\":[" + state.sampler_list + "]";
    }
    if (state.writer.accessor_count != 0) {
        out += ",\"accessors\":[" + state.writer.accessors + "]";
    }
    if (state.writer.view_count != 0) {
        out += ",\"bufferViews\":[" + state.writer.views + "]";
    }
    // The buffer has no "uri", which in a GLB makes it refer to the binary chunk.
    if (!state.writer.bin.empty()) {
        out += ",\"buffers\":[{\"byteLength\":" + std::to_string(state.writer.bin.size()) + "}]";
    }
    return out + "}";
}

}  // namespace
}  // namespace gltf

Bytes export_glb_layers(const std::vector<GlbLayer>& layers, const GlbExportOptions& options,
                        const std::vector<GlbBlob>& blobs) {
    gltf::ExportState state{options};
    // A lone unnamed layer gets no node of its own. The size test comes first, so front() is not
    // reached on an empty list.
    state.layer_nodes = !(layers.size() == 1 && layers.front().name.empty());
    state.animation_seconds = gltf::animation_seconds_of(layers);
    for (const GlbLayer& layer : layers) {
        if (layer.model) {
            gltf::write_layer(state, layer);
        }
    }
    const std::string animation = gltf::animation_text(state);
    // Adds a root node, so it has to precede document(), which writes out the root list.
    gltf::write_blobs(state, blobs);
    return gltf::write_glb(gltf::document(state, layers, animation), state.writer);
}

Bytes export_glb(const scene::Model& model, const GlbExportOptions& options) {
    // The name stays empty, so the model's nodes land directly at the scene root.
    GlbLayer layer;
    layer.model = &model;
    return export_glb_layers({layer}, options, {});
}

}  // namespace trov
