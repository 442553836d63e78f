#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/scene/scene.h"
#include "render/math/matrix.h"

namespace trov::render {

struct Sphere {
    Vec3 centre;
    float radius = 0;
};

/// Where one mesh lies in its model's two buffers.
struct MeshInfo {
    Mat4 transform;
    int lod = 0;
    int node = -1;
    std::uint32_t vertex_base = 0;  ///< The mesh's indices count from here.
    std::uint32_t index_base = 0;
    std::uint32_t index_count = 0;
    std::uint32_t edge_count = 0;  ///< Indices of a line list that follows the triangles.
    /// The primitives that have a sound triangle; `first` counts from `index_base`.
    std::vector<scene::Primitive> ranges;
    Sphere sphere;
    std::vector<Sphere> range_spheres;
};

struct ModelGeometry {
    std::vector<scene::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<MeshInfo> meshes;
};

/// Joins meshes into one vertex list and one index list. Triangles with an index out of range
/// are dropped, and texture numbers out of range become -1.
ModelGeometry assemble(std::span<const scene::Mesh> meshes, std::size_t texture_count, bool edges);
/// The same over what `geometry` held, keeping its lists' room, for a model whose meshes change
/// every frame.
void assemble_into(ModelGeometry& geometry, std::span<const scene::Mesh> meshes,
                   std::size_t texture_count, bool edges);

/// Finds the meshes of a model node.
class NodeIndex {
public:
    NodeIndex() = default;
    explicit NodeIndex(std::span<const MeshInfo> meshes);

    /// Indexes other meshes, in the room the last ones took.
    void rebuild(std::span<const MeshInfo> meshes);

    /// Mesh numbers in mesh order; none for an unknown node.
    std::span<const std::uint32_t> meshes_of(std::size_t node) const;

private:
    std::vector<std::uint32_t> node_offsets_;
    std::vector<std::uint32_t> node_meshes_;
};

struct ModelStats {
    std::size_t meshes = 0;
    std::size_t primitives = 0;
    std::size_t vertices = 0;
    std::size_t triangles = 0;
    std::size_t textures = 0;
    int max_lod = 0;  ///< Of the whole model.
};

/// The counts of one level of detail, or of all when `lod` is negative.
ModelStats model_stats(const scene::Model& model, int lod);

}  // namespace trov::render
