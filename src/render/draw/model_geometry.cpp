/*
 * Joins a model's meshes into one vertex list and one index list, and notes in a MeshInfo where
 * each mesh's share lies. Meshes go in one after another: the vertices, then the triangles of each
 * primitive, then, if asked for, a line list of the triangles' edges. Indices are copied
 * unchanged, so they count from the mesh's own `vertex_base`. NodeIndex sorts the finished records
 * by node, while model_stats counts straight from the scene model.
 */
#include "render/draw/model_geometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>

namespace trov::render {
namespace {

/// Centred on the points' box, and just large enough.
template <class Position>
Sphere bounding_sphere(std::size_t count, Position position) {
    if (count == 0) {
        return {};
    }
    Vec3 low = position(0);
    Vec3 high = low;
    for (std::size_t i = 1; i < count; ++i) {
        low = min_each(low, position(i));
        high = max_each(high, position(i));
    }
    const Vec3 centre = (low + high) * 0.5f;
    // Distances are compared squared, so one root at the end is enough. The radius reaches the
    // farthest point, not the box's corner: (0,1,0), (2,1,0), (1,0,0) and (1,2,0) give radius 1,
    // where half the diagonal would be 1.41.
    float farthest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 offset = position(i) - centre;
        farthest = std::max(farthest, dot(offset, offset));
    }
    return {centre, std::sqrt(farthest)};
}

void append_triangles(std::vector<std::uint32_t>& indices, const scene::Mesh& mesh,
                      const scene::Primitive& primitive) {
    // The sum is made in 64 bits, as it may pass the 32-bit range, and is cut to the list's
    // length. An incomplete triangle at the end is left out: a count of 7 gives two triangles.
    const std::uint64_t end = std::min<std::uint64_t>(
        std::uint64_t{primitive.first} + primitive.count, mesh.indices.size());
    for (std::uint64_t at = primitive.first; at + 3 <= end; at += 3) {
        const std::uint32_t* corners = &mesh.indices[at];
        if (std::max({corners[0], corners[1], corners[2]}) < mesh.vertices.size()) {
            indices.insert(indices.end(), corners, corners + 3);
        }
    }
}

void append_range(std::vector<std::uint32_t>& indices, MeshInfo& info, const scene::Mesh& mesh,
                  const scene::Primitive& primitive, std::size_t texture_count) {
    const std::size_t start = indices.size();
    append_triangles(indices, mesh, primitive);
    // A primitive without a sound triangle gets no range, so a place in `ranges` isn't the
    // primitive's number in the mesh. `ranges` and `range_spheres` grow together and share their
    // numbering.
    if (indices.size() == start) {
        return;
    }
    scene::Primitive& range = info.ranges.emplace_back(primitive);
    range.first = static_cast<std::uint32_t>(start - info.index_base);
    range.count = static_cast<std::uint32_t>(indices.size() - start);
    // The cast turns a negative number into a huge one, so one comparison catches both ends: with
    // 4 textures, 4 and -7 both become -1.
    if (static_cast<std::size_t>(range.texture) >= texture_count) {
        range.texture = -1;
    }
    info.range_spheres.push_back(bounding_sphere(range.count, [&](std::size_t i) {
        return to_vec(mesh.vertices[indices[start + i]].position);
    }));
}

void append_edges(std::vector<std::uint32_t>& indices, MeshInfo& info) {
    const std::size_t end = indices.size();
    std::unordered_set<std::uint64_t> seen;
    seen.reserve(info.index_count);
    for (std::size_t triangle = info.index_base; triangle < end; triangle += 3) {
        for (std::size_t side = 0; side < 3; ++side) {
            const auto [low, high] =
                std::minmax({indices[triangle + side], indices[triangle + (side + 1) % 3]});
            // Both directions of an edge make the same key, so a shared edge is stored once. The
            // triangles 0 1 2 and 0 2 3 give five edges, and `edge_count` becomes 10.
            if (seen.insert(std::uint64_t{low} << 32 | high).second) {
                indices.insert(indices.end(), {low, high});
            }
        }
    }
    info.edge_count = static_cast<std::uint32_t>(indices.size() - end);
}

/// Empties a mesh's record but for the room of its lists.
MeshInfo& start_afresh(MeshInfo& info) {
    std::vector<scene::Primitive> ranges = std::move(info.ranges);
    std::vector<Sphere> range_spheres = std::move(info.range_spheres);
    ranges.clear();
    range_spheres.clear();
    // This also zeroes `edge_count`, which assemble_into sets only when edges are wanted; an old
    // count would otherwise survive.
    info = MeshInfo{};
    info.ranges = std::move(ranges);
    info.range_spheres = std::move(range_spheres);
    return info;
}

}  // namespace

ModelGeometry assemble(std::span<const scene::Mesh> meshes, std::size_t texture_count, bool edges) {
    ModelGeometry geometry;
    assemble_into(geometry, meshes, texture_count, edges);
    return geometry;
}

void assemble_into(ModelGeometry& geometry, std::span<const scene::Mesh> meshes,
                   std::size_t texture_count, bool edges) {
    geometry.vertices.clear();
    geometry.indices.clear();
    geometry.meshes.resize(meshes.size());
    for (std::size_t at = 0; at < meshes.size(); ++at) {
        const scene::Mesh& mesh = meshes[at];
        MeshInfo& info = start_afresh(geometry.meshes[at]);
        info.transform = {mesh.transform};
        info.lod = mesh.lod;
        info.node = mesh.node;
        info.vertex_base = static_cast<std::uint32_t>(geometry.vertices.size());
        info.index_base = static_cast<std::uint32_t>(geometry.indices.size());
        info.sphere = bounding_sphere(
            mesh.vertices.size(), [&](std::size_t i) { return to_vec(mesh.vertices[i].position); });
        geometry.vertices.insert(geometry.vertices.end(), mesh.vertices.begin(),
                                 mesh.vertices.end());
        for (const scene::Primitive& primitive : mesh.primitives) {
            append_range(geometry.indices, info, mesh, primitive, texture_count);
        }
        // Taken before the edges go in, so that it counts triangle indices alone.
        info.index_count = static_cast<std::uint32_t>(geometry.indices.size() - info.index_base);
        if (edges) {
            append_edges(geometry.indices, info);
        }
    }
}

NodeIndex::NodeIndex(std::span<const MeshInfo> meshes) {
    rebuild(meshes);
}

void NodeIndex::rebuild(std::span<const MeshInfo> meshes) {
    node_offsets_.clear();
    node_meshes_.clear();
    int last_node = -1;
    for (const MeshInfo& mesh : meshes) {
        last_node = std::max(last_node, mesh.node);
    }
    if (last_node < 0) {
        return;
    }
    node_offsets_.resize(static_cast<std::size_t>(last_node) + 2);
    for (const MeshInfo& mesh : meshes) {
        if (mesh.node >= 0) {
            // Counting one slot late makes the running sum below give each node's start. Nodes 1,
            // 0, 1 count as 0 1 2 and sum to 0 1 3, so node 1 owns places 1 and 2.
            ++node_offsets_[static_cast<std::size_t>(mesh.node) + 1];
        }
    }
    std::partial_sum(node_offsets_.begin(), node_offsets_.end(), node_offsets_.begin());
    node_meshes_.resize(node_offsets_.back());
    // Each node's offset serves as its cursor, which leaves it at the next node's start.
    for (std::uint32_t index = 0; index < meshes.size(); ++index) {
        if (meshes[index].node >= 0) {
            node_meshes_[node_offsets_[meshes[index].node]++] = index;
        }
    }
    // In that example the cursors end as 1 3 3. Moving them up one place and zeroing the front
    // restores 0 1 3; the last entry, the total, was no cursor and stays.
    std::shift_right(node_offsets_.begin(), node_offsets_.end() - 1, 1);
    node_offsets_.front() = 0;
}

std::span<const std::uint32_t> NodeIndex::meshes_of(std::size_t node) const {
    // Also covers an index without nodes, whose offsets are empty.
    if (node + 1 >= node_offsets_.size()) {
        return {};
    }
    return std::span(node_meshes_)
        .subspan(node_offsets_[node], node_offsets_[node + 1] - node_offsets_[node]);
}

ModelStats model_stats(const scene::Model& model, int lod) {
    ModelStats stats;
    stats.textures = model.textures.size();
    for (const scene::Mesh& mesh : model.meshes) {
        stats.max_lod = std::max(stats.max_lod, mesh.lod);
        if (lod >= 0 && mesh.lod != lod) {
            continue;
        }
        ++stats.meshes;
        stats.primitives += mesh.primitives.size();
        stats.vertices += mesh.vertices.size();
        for (const scene::Primitive& primitive : mesh.primitives) {
            // Counted as declared, without checking the indices, so it can exceed what
            // append_triangles keeps.
            stats.triangles += primitive.count / 3;
        }
    }
    return stats;
}

}  // namespace trov::render
