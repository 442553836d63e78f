/*
 * Copies decoded parts into a growing mesh, with morphing and placement applied to the vertices on
 * the way. append_morph picks a part and its weight from one overall weight, then goes through
 * append_part like a plain draw. The naming and keeping helpers frame this: a mesh is named while
 * empty, filled, and dropped again if no primitive arrived.
 */
#include "model/animation/part.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/color/rgba.h"
#include "core/maths/numeric.h"
#include "model/mesh/draw.h"
#include "model/scene/transform.h"

namespace trov::zvm1 {
namespace {

template <std::size_t N>
void blend(std::array<float, N>& from, const std::array<float, N>& to, float weight) {
    for (std::size_t i = 0; i < N; ++i) {
        // Going from 10 towards 20 at weight 0.25 gives 12.5. The weight is not clamped.
        from[i] = std::fma(to[i] - from[i], weight, from[i]);
    }
}

scene::Vertex morphed(scene::Vertex vertex, const scene::Vertex& target, float weight) {
    blend(vertex.position, target.position, weight);
    blend(vertex.normal, target.normal, weight);
    blend(vertex.uv, target.uv, weight);
    const auto channel = [&](int c) {
        // A weight outside 0 to 1 can push a channel past 8 bits, hence the saturating cast.
        return saturate_cast<std::uint8_t>(
            mix(rgba_channel(vertex.colour, c), rgba_channel(target.colour, c), weight));
    };
    vertex.colour = pack_rgba(channel(0), channel(1), channel(2), channel(3));
    return vertex;
}

/// Room for `more` elements, grown as `push_back` would grow it, so that a mesh built from many
/// parts stays linear.
template <class T>
void make_room(std::vector<T>& values, std::size_t more) {
    const std::size_t needed = values.size() + more;
    if (needed > values.capacity()) {
        // Reserving just what is needed could reallocate at each append; with capacity 100 and 101
        // needed, it grows to 200.
        values.reserve(std::max(needed, 2 * values.capacity()));
    }
}

}  // namespace

void Part::rebase_textures(int offset) {
    for (scene::Primitive& primitive : primitives) {
        if (primitive.texture >= 0) {
            primitive.texture += offset;
        }
    }
}

void append_part(scene::Mesh& mesh, const Part& part, float weight, const scene::Matrix& transform,
                 bool placed) {
    make_room(mesh.vertices, part.vertices.size());
    make_room(mesh.indices, part.indices.size());
    make_room(mesh.primitives, part.primitives.size());
    // Both offsets must be read before anything is appended: in a mesh of 10 vertices, the part's
    // index 2 becomes 12.
    const auto first_vertex = static_cast<std::uint32_t>(mesh.vertices.size());
    const auto first_index = static_cast<std::uint32_t>(mesh.indices.size());
    // Without a morph target for each vertex the part is drawn unmorphed, which also keeps
    // morph_vertices[i] in range.
    const bool morphs = weight != 0 && part.morph_vertices.size() >= part.vertices.size();
    for (std::size_t i = 0; i < part.vertices.size(); ++i) {
        const scene::Vertex vertex =
            morphs ? morphed(part.vertices[i], part.morph_vertices[i], weight) : part.vertices[i];
        mesh.vertices.push_back(placed ? scene::transformed(vertex, transform) : vertex);
    }
    for (const std::uint32_t index : part.indices) {
        mesh.indices.push_back(first_vertex + index);
    }
    for (const scene::Primitive& primitive : part.primitives) {
        // Shifts the copy in the mesh; the part itself stays unchanged and can be appended again.
        mesh.primitives.emplace_back(primitive).first += first_index;
    }
}

void append_morph(scene::Mesh& mesh, const std::vector<Part>& parts, float weight,
                  const scene::Matrix& transform, bool placed) {
    if (!parts.empty()) {
        const MorphStep step = morph_step(weight, parts.size());
        append_part(mesh, parts[step.index], step.weight, transform, placed);
    }
}

scene::Mesh node_mesh(std::int32_t node, std::int32_t lod) {
    scene::Mesh mesh;
    name_after_node(mesh, node, lod);
    return mesh;
}

void name_after_node(scene::Mesh& mesh, std::int32_t node, std::int32_t lod) {
    // "node" and any 32-bit number fit in the string's own room.
    mesh.name = "node";
    mesh.name += std::to_string(node);
    mesh.lod = lod;
    mesh.node = node;
}

void keep_if_drawn(std::vector<scene::Mesh>& meshes, scene::Mesh mesh) {
    // Vertices alone do not count: without a primitive nothing is drawn.
    if (!mesh.primitives.empty()) {
        meshes.push_back(std::move(mesh));
    }
}

void keep_last_if_drawn(scene::MeshList& meshes) {
    if (!meshes.empty() && meshes.meshes().back().primitives.empty()) {
        meshes.drop_last();
    }
}

}  // namespace trov::zvm1
