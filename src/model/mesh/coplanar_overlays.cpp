/*
 * Finds primitives lying flat on an earlier primitive of the same mesh and sets their overlay
 * flag. Triangles become faces with a normal, a plane offset and a padded box; a sweep along x
 * picks candidate pairs, and a plane test followed by a 2D overlap test decides each. A last pass
 * in primitive order also flags primitives that repeat a triangle of an overlay. Primitive order
 * carries meaning throughout: of two faces, the one from the lower index is the surface.
 */
#include "model/mesh/coplanar_overlays.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <span>

#include "model/scene/transform.h"

namespace trov::zvm1 {
namespace {

constexpr float kPlaneTolerance = 0.005f;
constexpr float kParallel = 0.9995f;  // the cosine of 1.8 degrees
// Triangles that merely share an edge overlap by about 0 and must not count.
constexpr float kLeastOverlap = 0.001f;
constexpr float kTiny = 1e-6f;

/// A triangle's positions in ascending order, the same however it is wound.
using Key = std::array<scene::Float3, 3>;
using FlatTriangle = std::array<Vec2, 3>;

struct Face {
    std::array<Vec3, 3> corners;
    Vec3 normal;
    float offset;
    Vec3 low;
    Vec3 high;
    Key key;
    std::size_t primitive;
};

Vec3 fused_cross(Vec3 a, Vec3 b) {
    return {std::fma(a.y, b.z, -(a.z * b.y)), std::fma(a.z, b.x, -(a.x * b.z)),
            std::fma(a.x, b.y, -(a.y * b.x))};
}

/// Nothing for a triangle without area, or one that is not finite.
std::optional<Face> face_of(Key key, std::size_t primitive) {
    const Vec3 a = scene::to_vec(key[0]);
    const Vec3 b = scene::to_vec(key[1]);
    const Vec3 c = scene::to_vec(key[2]);
    const Vec3 across = fused_cross(b - a, c - a);
    // The cross product's length is twice the area, so triangles under half of kTiny are dropped
    // before the division by length in normalize.
    if (!is_finite(across) || length(across) < kTiny) {
        return std::nullopt;
    }
    const Vec3 normal = normalize(across);
    // The padding keeps boxes of faces within the plane tolerance touching, even where a flat
    // triangle's box has no thickness.
    const Vec3 margin{kPlaneTolerance, kPlaneTolerance, kPlaneTolerance};
    const Vec3 low = min_each(a, min_each(b, c)) - margin;
    const Vec3 high = max_each(a, max_each(b, c)) + margin;
    // Only the key is sorted; the corners keep their winding, on which the direction of the normal
    // depends.
    std::ranges::sort(key);
    return Face{{a, b, c}, normal, dot(normal, a), low, high, key, primitive};
}

/// In the order of their primitives.
std::vector<Face> faces_of(const scene::Mesh& mesh) {
    const auto position = [&](std::size_t at) { return mesh.vertices[mesh.indices[at]].position; };
    std::vector<Face> faces;
    for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
        const std::size_t first = mesh.primitives[p].first;
        // One or two leftover indices are ignored: a count of 7 gives triangles at offsets 0 and
        // 3.
        for (std::size_t at = first; at + 2 < first + mesh.primitives[p].count; at += 3) {
            if (const auto face = face_of({position(at), position(at + 1), position(at + 2)}, p)) {
                faces.push_back(*face);
            }
        }
    }
    return faces;
}

/// Seen along the axis that `normal` is nearest to.
FlatTriangle flattened(const Face& face, Vec3 normal) {
    // The larger of each component and its negative is its absolute value. Dropping the largest
    // axis keeps the projection from collapsing to a line: a normal of (0,1,0) drops y and leaves
    // x and z.
    const Vec3 size = max_each(normal, -normal);
    const int dropped = size.z > std::max(size.x, size.y) ? 2 : (size.x >= size.y ? 0 : 1);
    FlatTriangle flat;
    for (std::size_t i = 0; i < 3; ++i) {
        flat[i] = {face.corners[i][dropped == 0 ? 1 : 0], face.corners[i][dropped == 2 ? 1 : 2]};
    }
    return flat;
}

/// Whether no edge of `a` separates the triangles.
bool overlap_across_edges(const FlatTriangle& a, const FlatTriangle& b) {
    for (std::size_t k = 0; k < 3; ++k) {
        const Vec2 edge = a[(k + 1) % 3] - a[k];
        if (length(edge) < kTiny) {
            return false;
        }
        // Unit length makes the overlap below a distance comparable with kLeastOverlap. Extents 0
        // to 1 and 1 to 2 overlap by 0, so this edge separates the triangles.
        const Vec2 axis = Vec2{-edge.y, edge.x} / length(edge);
        const auto extent = [&](const FlatTriangle& t) {
            return std::minmax({dot(t[0], axis), dot(t[1], axis), dot(t[2], axis)});
        };
        const auto [a_low, a_high] = extent(a);
        const auto [b_low, b_high] = extent(b);
        if (std::min(a_high, b_high) - std::max(a_low, b_low) <= kLeastOverlap) {
            return false;
        }
    }
    return true;
}

bool near_and_parallel(const Face& a, const Face& b) {
    // The sweep has already matched the x ranges. Faces pointing opposite ways have a dot product
    // near -1 and are rejected.
    return a.low.z <= b.high.z && b.low.z <= a.high.z && a.low.y <= b.high.y &&
           b.low.y <= a.high.y && dot(a.normal, b.normal) >= kParallel;
}

bool lies_on(const Face& overlay, const Face& surface) {
    const auto in_plane = [&](Vec3 corner) {
        return std::abs(dot(surface.normal, corner) - surface.offset) <= kPlaneTolerance;
    };
    // The same three corners are a repeated triangle, not an overlay on it; mark_coplanar_overlays
    // deals with repeats of overlays.
    if (overlay.key == surface.key || !std::ranges::all_of(overlay.corners, in_plane)) {
        return false;
    }
    // Both triangles use the surface's normal, so they lose the same axis and stay comparable.
    const FlatTriangle below = flattened(surface, surface.normal);
    const FlatTriangle above = flattened(overlay, surface.normal);
    // The separating edge may belong to either triangle, so both orders are tried.
    return overlap_across_edges(below, above) && overlap_across_edges(above, below);
}

/// Sweeps along x, so that only triangles whose x ranges overlap are compared.
std::vector<bool> find_overlays(const scene::Mesh& mesh, std::vector<Face> faces) {
    // Sorting lets the inner loop stop at the first face that starts beyond `a`. It reorders this
    // function's own copy, as the caller still needs its faces in primitive order.
    std::ranges::sort(faces, {}, [](const Face& face) { return face.low.x; });
    std::vector<bool> marked(mesh.primitives.size());
    for (auto a = faces.begin(); a != faces.end(); ++a) {
        for (auto b = a + 1; b != faces.end() && b->low.x <= a->high.x; ++b) {
            if (a->primitive == b->primitive || !near_and_parallel(*a, *b)) {
                continue;
            }
            const Face& surface = a->primitive < b->primitive ? *a : *b;
            const Face& overlay = a->primitive < b->primitive ? *b : *a;
            // Without the first test, a later pair that fails would clear a mark already set.
            // Surfaces that write no depth give no overlays.
            if (!marked[overlay.primitive] &&
                !mesh.primitives[surface.primitive].has(scene::kNoDepthWrite)) {
                marked[overlay.primitive] = lies_on(overlay, surface);
            }
        }
    }
    return marked;
}

}  // namespace

int mark_coplanar_overlays(scene::Mesh& mesh) {
    const std::vector<Face> faces = faces_of(mesh);
    const std::vector<bool> marked = find_overlays(mesh, faces);
    std::set<Key> overlay_keys;
    const auto repeats_overlay = [&](const Face& face) { return overlay_keys.contains(face.key); };
    int count = 0;
    for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
        // The binary searches rely on faces_of's ascending primitive order; a primitive with no
        // usable triangle gets an empty span.
        const std::span own(std::ranges::lower_bound(faces, p, {}, &Face::primitive),
                            std::ranges::upper_bound(faces, p, {}, &Face::primitive));
        if (marked[p] || std::ranges::any_of(own, repeats_overlay)) {
            mesh.primitives[p].flags |= scene::kOverlay;
            ++count;
            // All its triangles are recorded, not just those lying on a surface. If primitive 1 is
            // an overlay through one triangle and primitive 2 repeats another of its triangles, 2
            // is flagged as well, and its own triangles then count for primitive 3.
            for (const Face& face : own) {
                overlay_keys.insert(face.key);
            }
        }
    }
    return count;
}

}  // namespace trov::zvm1
