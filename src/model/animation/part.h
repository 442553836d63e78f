#pragma once

#include <cstdint>
#include <vector>

#include "model/scene/mesh_list.h"
#include "model/scene/scene.h"

namespace trov::zvm1 {

/// The geometry of one draw, decoded in advance and not yet placed.
struct Part {
    std::vector<scene::Vertex> vertices;
    std::vector<scene::Vertex> morph_vertices;  ///< The same vertices at full morph.
    std::vector<std::uint32_t> indices;
    std::vector<scene::Primitive> primitives;

    /// Adds `offset` to the texture index of every textured primitive.
    void rebase_textures(int offset);
};

/// Appends a part, morphed by `weight` and, when `placed`, moved by `transform`.
void append_part(scene::Mesh& mesh, const Part& part, float weight, const scene::Matrix& transform,
                 bool placed);

/// Appends the one of a run of parts that `weight` selects, as a morph draw does.
void append_morph(scene::Mesh& mesh, const std::vector<Part>& parts, float weight,
                  const scene::Matrix& transform, bool placed);

/// An empty mesh, named after its node.
scene::Mesh node_mesh(std::int32_t node, std::int32_t lod);
/// Names an empty mesh after its node, as `node_mesh` does.
void name_after_node(scene::Mesh& mesh, std::int32_t node, std::int32_t lod);

/// Appends a mesh unless it draws nothing.
void keep_if_drawn(std::vector<scene::Mesh>& meshes, scene::Mesh mesh);
/// Takes back the list's last mesh if it draws nothing.
void keep_last_if_drawn(scene::MeshList& meshes);

}  // namespace trov::zvm1
