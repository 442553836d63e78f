/*
 * Lists the triangles of an index list and works on their corners. `triangles_in` drops a triangle
 * that names a missing vertex, which lets `corners_of` index the vertices without a check of its
 * own. `closest_weights` needs only corners and a point, so it serves stored and placed triangles
 * alike.
 */
#include "model/scene/triangles.h"

#include <algorithm>

#include "model/scene/transform.h"

namespace trov::scene {
namespace {

std::vector<TriangleIndices> triangles_in(const Mesh& mesh, std::uint64_t first,
                                          std::uint64_t count) {
    std::vector<TriangleIndices> triangles;
    // The sum is taken in 64 bits, so two large 32-bit values cannot wrap. With first 3, count 7
    // and 12 indices the end is 10: triangles start at 3 and 6, and the odd index at 9 is left
    // out.
    const std::uint64_t end = std::min<std::uint64_t>(first + count, mesh.indices.size());
    for (std::uint64_t at = first; at + 3 <= end; at += 3) {
        const TriangleIndices triangle{mesh.indices[at], mesh.indices[at + 1],
                                       mesh.indices[at + 2]};
        if (std::ranges::max(triangle) < mesh.vertices.size()) {
            triangles.push_back(triangle);
        }
    }
    return triangles;
}

}  // namespace

std::vector<TriangleIndices> triangles_of(const Mesh& mesh, const Primitive& primitive) {
    return triangles_in(mesh, primitive.first, primitive.count);
}

std::vector<TriangleIndices> triangles_of(const Mesh& mesh) {
    return triangles_in(mesh, 0, mesh.indices.size());
}

TriangleCorners corners_of(const Mesh& mesh, const TriangleIndices& triangle) {
    const auto corner = [&](int i) { return to_vec(mesh.vertices[triangle[i]].position); };
    return {corner(0), corner(1), corner(2)};
}

TriangleCorners placed_corners_of(const Mesh& mesh, const TriangleIndices& triangle) {
    TriangleCorners corners = corners_of(mesh, triangle);
    for (Vec3& corner : corners) {
        corner = transform_point(mesh.transform, corner);
    }
    return corners;
}

/// Tries the regions of the corners and edges in turn; what is left is the face.
Vec3 closest_weights(const TriangleCorners& t, Vec3 p) {
    const Vec3 ab = t[1] - t[0];
    const Vec3 ac = t[2] - t[0];
    // Projects the way from a corner to `p` onto both edges that leave the first corner.
    const auto along = [&](Vec3 corner) { return Vec2{dot(ab, p - corner), dot(ac, p - corner)}; };
    const Vec2 a = along(t[0]);
    const Vec2 b = along(t[1]);
    const Vec2 c = along(t[2]);
    if (a.x <= 0 && a.y <= 0) {
        return {1, 0, 0};
    }
    if (b.x >= 0 && b.y <= b.x) {
        return {0, 1, 0};
    }
    if (c.y >= 0 && c.x <= c.y) {
        return {0, 0, 1};
    }
    // Each is in proportion to the signed area between `p`, seen in the triangle's plane, and the
    // edge opposite that corner; zero or less means on or beyond that edge.
    const Vec3 areas{cross(b, c), cross(c, a), cross(a, b)};
    if (areas.z <= 0 && a.x >= 0 && b.x <= 0) {
        // The divisor is the squared length of `ab`. With an edge of length 4 and `p` level with
        // its first quarter, a.x = 4 and b.x = -12, so the share is 4 / 16 = 0.25.
        const float share = a.x / (a.x - b.x);
        return {1 - share, share, 0};
    }
    if (areas.y <= 0 && a.y >= 0 && c.y <= 0) {
        const float share = a.y / (a.y - c.y);
        return {1 - share, 0, share};
    }
    if (areas.x <= 0 && b.y >= b.x && c.x >= c.y) {
        const float share = (b.y - b.x) / ((b.y - b.x) + (c.x - c.y));
        return {0, 1 - share, share};
    }
    return areas / (areas.x + areas.y + areas.z);
}

}  // namespace trov::scene
