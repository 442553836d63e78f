#pragma once

// Walking a mesh triangle by triangle.

#include <array>
#include <cstdint>
#include <vector>

#include "core/maths/vec.h"
#include "model/scene/scene.h"

namespace trov::scene {

using TriangleIndices = std::array<std::uint32_t, 3>;
using TriangleCorners = std::array<Vec3, 3>;

/// The whole triangles of a primitive, less those that leave the mesh's indices or vertices.
std::vector<TriangleIndices> triangles_of(const Mesh& mesh, const Primitive& primitive);
/// The same for the mesh's whole index list.
std::vector<TriangleIndices> triangles_of(const Mesh& mesh);

/// As stored, and moved by the mesh's transform.
TriangleCorners corners_of(const Mesh& mesh, const TriangleIndices& triangle);
TriangleCorners placed_corners_of(const Mesh& mesh, const TriangleIndices& triangle);

/// The face's normal, twice as long as its area.
constexpr Vec3 area_normal(const TriangleCorners& t) {
    return cross(t[1] - t[0], t[2] - t[0]);
}

/// The point with these barycentric weights.
constexpr Vec3 point_at(const TriangleCorners& t, Vec3 weights) {
    return t[0] * weights.x + t[1] * weights.y + t[2] * weights.z;
}

constexpr Vec3 centroid(const TriangleCorners& t) {
    return (t[0] + t[1] + t[2]) * (1.0f / 3);
}

/// The barycentric weights of the triangle's point that is nearest to `p`.
Vec3 closest_weights(const TriangleCorners& t, Vec3 p);

}  // namespace trov::scene
