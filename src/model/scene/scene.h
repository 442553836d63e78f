#pragma once

// The one in-memory form of a 3D model: every loader produces it and every consumer takes it.
// These are plain values that know nothing of the game's file formats.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/scene/primitive.h"
#include "model/scene/texture.h"

namespace trov::scene {

/// Column-major: element 4c + r is row r of column c, and 12..14 hold the translation.
using Matrix = std::array<float, 16>;
inline constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Vertex {
    Float3 position{};
    Float3 normal{};
    Float2 uv{};
    std::uint32_t colour = 0xFFFFFFFF;  ///< R in the lowest byte.

    bool operator==(const Vertex&) const = default;
};
static_assert(sizeof(Vertex) == 36, "vertex arrays are uploaded as they are");

struct Mesh {
    std::string name;
    std::int32_t lod = 0;
    std::int32_t node = -1;  ///< The model node whose program produced it; -1 for none.
    Matrix transform = kIdentity;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  ///< A triangle list.
    std::vector<Primitive> primitives;
};

struct Model {
    std::string name;
    std::vector<Mesh> meshes;
    std::vector<Texture> textures;
    Float3 bounds_min{};
    Float3 bounds_max{};

    /// From the vertex positions, without the mesh transforms. Unchanged when there is no vertex.
    void compute_bounds() {
        bool first = true;
        for (const Mesh& mesh : meshes) {
            for (const Vertex& vertex : mesh.vertices) {
                for (std::size_t axis = 0; axis < 3; ++axis) {
                    const float value = vertex.position[axis];
                    if (first || value < bounds_min[axis]) {
                        bounds_min[axis] = value;
                    }
                    if (first || value > bounds_max[axis]) {
                        bounds_max[axis] = value;
                    }
                }
                first = false;
            }
        }
    }
};

}  // namespace trov::scene
