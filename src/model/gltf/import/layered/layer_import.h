#pragma once

// The working state of one layered import, shared by the steps that read the layer's textures,
// its node tree, its moving parts and its colour sets.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/gltf/glb.h"
#include "model/gltf/import/layered/glb_model_import.h"

namespace trov::gltf {

class LayerImport {
public:
    LayerImport(const Glb& glb, std::uint32_t max_side, GlbNative* native)
        : glb_(glb), max_side_(max_side), native_(native) {}

    const Glb& glb() const { return glb_; }
    const json::Value& document() const { return glb_.json; }

    /// The model's textures from the layer's table, its count form, or the whole file's.
    void read_textures(const json::Value* layer_node, scene::Model& model);
    /// Reads glTF texture `k` (name, sampler, picture, unscaled).
    scene::Texture gltf_texture(std::int32_t k) const;
    /// Reads glTF mesh `mesh` into `out`; `key1`, when given, receives the second shape.
    void read_mesh(const json::Value& mesh, scene::Mesh& out, scene::Model& model,
                   std::vector<scene::Vertex>* key1, std::vector<GlbSurface>* surfaces);

private:
    struct Shared {
        std::int32_t position, normal, uv, colour;
        auto operator<=>(const Shared&) const = default;
    };

    void read_image(const json::Value& image, scene::Texture& texture, float scale) const;
    void read_layer_table(const json::Value& table, scene::Model& model);
    std::int32_t texture_index(const json::Value& slot, scene::Model& model);
    std::int32_t native_index(const json::Value& material, std::int32_t material_index);
    void read_primitive(const json::Value& primitive, scene::Mesh& out, scene::Model& model,
                        std::vector<scene::Vertex>* key1, std::map<Shared, std::uint32_t>& shared,
                        std::vector<GlbSurface>* surfaces);
    /// The material's roughness and its roughness picture, where it has one on the first UV set.
    GlbSurface surface_of(const json::Value& pbr) const;

    const Glb& glb_;
    std::uint32_t max_side_;
    GlbNative* native_;
    std::map<std::string, std::int32_t> layer_texture_by_image_;
    std::map<std::int32_t, std::int32_t> texture_by_gltf_index_;
    std::map<std::int32_t, std::int32_t> native_by_material_;
};

/// The layer's moving parts, handed to `parts` or posed into the model's meshes. Throws
/// FormatError for a missing animator or a bad draw.
void read_moving_parts(LayerImport& import, const json::Value& layer_node,
                       const std::vector<const json::Value*>& roots, scene::Model& model,
                       zvm1::MovingParts* parts);
/// The layer's colour sets, appended to `sets`.
void read_colour_sets(LayerImport& import, const json::Value& layer_node,
                      std::vector<zvm1::ClutSet>& sets);

/// The first child of the layer node whose extras "trov" carry `flag` as true.
const json::Value* flagged_child(const json::Value& document, const json::Value& layer_node,
                                 std::string_view flag);

/// S x M x S with S = diag(-1, 1, -1, 1): a node transform brought back from the export's turn.
scene::Matrix unturned(const scene::Matrix& m);

}  // namespace trov::gltf
