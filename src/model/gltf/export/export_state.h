#pragma once

// The working state of one layered export, which each area of the document appends to. Every
// array is held as the text of its elements without brackets and a count; an element's index is
// the count before it was appended.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/gltf/export/glb_export.h"
#include "model/gltf/glb_writer.h"

namespace trov::gltf {

/// One animation channel: a node's "rotation", "scale" or "weights" over time.
struct Channel {
    std::int32_t node = 0;
    const char* path = "";
    std::vector<float> times;
    std::vector<float> values;  ///< The same number of components for each key.
    bool step = false;
};

/// What a mesh export wrote.
struct MeshRef {
    std::int32_t index = -1;  ///< -1 when nothing of the mesh was exported.
    bool morph_target = false;
};

/// What lives for one layer.
struct LayerState {
    const GlbLayer* layer = nullptr;
    std::int32_t first_texture_index = 0;
    std::vector<std::string> image_names;
    bool wheel_environment = false;
    std::map<std::int32_t, std::vector<std::int32_t>> lod_nodes;
    std::map<std::int32_t, std::int32_t> seen_copies;
    std::vector<std::string> seen_names;
    std::vector<std::int32_t> extra_children;
    std::vector<std::int32_t> colour_children;
    std::string layer_extras;
    std::map<std::string, MeshRef> piece_cache;
};

struct ExportState {
    const GlbExportOptions& options;
    Writer writer;
    NodeList nodes;
    std::vector<std::int32_t> root_nodes;
    std::string meshes;
    std::int32_t mesh_count = 0;
    std::string material_list;
    std::map<std::string, std::int32_t> material_indices;
    std::map<std::string, std::int32_t> material_name_uses;
    std::string image_list;
    std::int32_t image_count = 0;
    std::string texture_list;
    std::int32_t texture_count = 0;
    std::string sampler_list;
    std::int32_t sampler_count = 0;
    std::map<std::uint32_t, std::int32_t> sampler_indices;
    std::set<std::string> image_names_used;
    std::string current_image_name;
    std::set<std::int32_t> used_textures;
    bool unlit_used = false;
    bool specular_used = false;
    std::vector<Channel> channels;
    bool layer_nodes = true;
    float animation_seconds = 0;
    LayerState layer;

    /// The model of the layer being written.
    const scene::Model& model() const { return *layer.layer->model; }
};

/// The image, sampler and texture entries of one texture; returns the glTF texture index.
/// `replacement` pixels, when given, are stored instead of the texture's own.
std::int32_t add_texture(ExportState& state, const scene::Texture& texture,
                         const std::vector<std::uint32_t>* replacement, const std::string& extra);

/// The material of a primitive, written once for equal materials.
std::int32_t add_material(ExportState& state, const scene::Primitive& prim);

/// A mesh and its primitives' materials; `key1` is a second shape of its vertices, written as
/// extra attributes and, with `morph`, as a morph target.
MeshRef export_mesh(ExportState& state, const scene::Mesh& mesh,
                    const std::vector<scene::Vertex>* key1, bool morph);
/// A moving part's piece, shared with an equal earlier piece of the same layer.
MeshRef export_piece(ExportState& state, const zvm1::MovingParts::Piece& piece,
                     const std::string& name, bool morph);

/// The layer's moving parts: the animator list, the node tree and the channels.
void write_moving_parts(ExportState& state);
/// The layer's palette animations: their data and a picture of each on a quad.
void write_colour_sets(ExportState& state);
/// The colour-animation, LOD and layer nodes that close a layer.
void close_layer(ExportState& state);
/// The animation text of all channels, or empty when there is none.
std::string animation_text(ExportState& state);
/// The "course data" node.
void write_blobs(ExportState& state, const std::vector<GlbBlob>& blobs);

/// Whether a texture lacks a whole block of pixels.
bool is_empty_texture(const scene::Texture& texture);

}  // namespace trov::gltf
