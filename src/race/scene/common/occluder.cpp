/*
 * Finds the closest triangle along a ray, or merely one that is close enough, by walking a tree of
 * boxes. Both queries go through one loop that pops nodes from a fixed stack, skips boxes the ray
 * misses and tests the triangles in leaves. Each hit shortens the ray for the boxes and triangles
 * still to come.
 */
#include "race/scene/common/occluder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace trov::race {
namespace {

constexpr float kNearestHit = 0.05f;
/// More than the tree can be deep.
constexpr std::size_t kStackSize = 128;

struct Ray {
    Ray(Vec3 from, Vec3 direction) : origin(from), dir(direction) {
        for (int axis = 0; axis < 3; ++axis) {
            // A huge factor stands in for dividing by zero: a slab around the origin then stays
            // open, and one beside it pushes the entry past any limit.
            inverse[axis] = dir[axis] != 0 ? 1 / dir[axis] : 1e30f;
        }
    }

    // Clips the stretch from 0 to `limit` against three pairs of planes. Boxes behind the origin
    // fail because the entry starts at 0.
    bool enters(const Occluder::Node& node, float limit) const {
        float entry = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const float a = (node.min[axis] - origin[axis]) * inverse[axis];
            const float b = (node.max[axis] - origin[axis]) * inverse[axis];
            entry = std::max(entry, std::min(a, b));
            limit = std::min(limit, std::max(a, b));
        }
        return entry <= limit;
    }

    /// Negative for a miss.
    float distance_to(const Occluder::Triangle& triangle) const {
        const Vec3 h = cross(dir, triangle.edge2);
        const float det = dot(triangle.edge1, h);
        // The ray runs along the triangle's plane, or the triangle has no area.
        if (std::fabs(det) < 1e-8f) {
            return -1;
        }
        const Vec3 s = origin - triangle.corner;
        const float u = dot(s, h) / det;
        if (u < 0 || u > 1) {
            return -1;
        }
        const Vec3 q = cross(s, triangle.edge1);
        const float v = dot(dir, q) / det;
        return v < 0 || u + v > 1 ? -1 : dot(triangle.edge2, q) / det;
    }

    Vec3 origin;
    Vec3 dir;
    Vec3 inverse;
};

}  // namespace

bool Occluder::blocked(Vec3 origin, Vec3 dir, float max_t) const {
    // A miss returns `max_t` itself, hence the strict comparison.
    return trace(origin, dir, max_t, true) < max_t;
}

float Occluder::nearest(Vec3 origin, Vec3 dir, float max_t) const {
    return trace(origin, dir, max_t, false);
}

float Occluder::trace(Vec3 origin, Vec3 dir, float max_t, bool stop_at_first) const {
    const Ray ray(origin, dir);
    float best = max_t;
    std::array<std::uint32_t, kStackSize> stack;
    stack[0] = 0;
    for (std::size_t size = nodes.empty() ? 0 : 1; size > 0;) {
        const Node& node = nodes[stack[--size]];
        if (!ray.enters(node, best)) {
            continue;
        }
        if (node.count == 0 && size + 2 <= kStackSize) {
            // Pushed first, so visited after its sibling.
            stack[size++] = node.first + 1;
            stack[size++] = node.first;
        }
        for (std::uint32_t i = 0; i < node.count; ++i) {
            const float t = ray.distance_to(triangles[node.first + i]);
            if (t > kNearestHit && t < best) {
                best = t;
                if (stop_at_first) {
                    return best;
                }
            }
        }
    }
    return best;
}

}  // namespace trov::race
