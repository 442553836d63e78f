/*
 * Collects world-space triangles from meshes and sorts them into a binary tree of boxes for the
 * ray queries. Each triangle gets a light reference with its box and centre, and the recursion
 * rearranges only those references. Splits are chosen by estimated ray cost, or by halving the
 * list when that fails. At the end the triangles themselves are put in the order of the
 * references, because leaves name them by position. Triangles added after a build are not in the
 * tree until the next one.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <span>

#include "core/maths/numeric.h"
#include "model/scene/transform.h"
#include "race/scene/common/occluder.h"

namespace trov::race {
namespace {

constexpr std::size_t kLeafSize = 4;
constexpr int kBins = 16;
/// Deeper splits halve their range, which bounds the depth of the tree.
constexpr int kDeepestAreaSplit = 48;
// Gives flat boxes some thickness, so rounding in the ray's box test is less likely to lose a
// triangle that lies in a box's face.
constexpr Vec3 kPadding{0.001f, 0.001f, 0.001f};

// Starts inside out, so the first point added becomes both corners.
struct Bounds {
    Vec3 min{1e30f, 1e30f, 1e30f};
    Vec3 max{-1e30f, -1e30f, -1e30f};

    void add(Vec3 point) { add({point, point}); }

    void add(const Bounds& other) {
        min = min_each(min, other.min);
        max = max_each(max, other.max);
    }

    // Half the surface, which is enough for comparing costs: a box of 1 by 2 by 3 gives 2 + 3 + 6
    // = 11. An empty box counts as 0 instead of multiplying its negative sides.
    float area() const {
        const Vec3 d = max - min;
        return d.x < 0 ? 0 : d.x * d.y + d.x * d.z + d.y * d.z;
    }
};

// Stands in for a triangle while sorting; `triangle` is its place in the list before the build.
struct Reference {
    Bounds bounds;
    Vec3 centre;
    std::uint32_t triangle = 0;
};

struct Bin {
    Bounds bounds;
    std::size_t count = 0;

    void add(const Bin& other) {
        bounds.add(other.bounds);
        count += other.count;
    }

    float cost() const { return bounds.area() * static_cast<float>(count); }
};

std::optional<Occluder::Triangle> world_triangle(const scene::Mesh& mesh, std::size_t first) {
    std::array<Vec3, 3> p;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::uint32_t index = mesh.indices[first + k];
        if (index >= mesh.vertices.size()) {
            return std::nullopt;
        }
        p[k] = scene::transform_point(mesh.transform, scene::to_vec(mesh.vertices[index].position));
    }
    // Testing the edges below also covers the corner, since a corner that is not finite spoils
    // both edges.
    const Occluder::Triangle triangle{p[0], p[1] - p[0], p[2] - p[0]};
    // No ray can hit such a triangle, and its centre could not be sorted.
    if (!is_finite(triangle.edge1) || !is_finite(triangle.edge2)) {
        return std::nullopt;
    }
    return triangle;
}

Reference reference_to(const Occluder::Triangle& triangle, std::size_t index) {
    Bounds bounds;
    bounds.add(triangle.corner);
    bounds.add(triangle.corner + triangle.edge1);
    bounds.add(triangle.corner + triangle.edge2);
    // Halving before adding keeps the sum of two large bounds from overflowing.
    return {bounds, bounds.min * 0.5f + bounds.max * 0.5f, static_cast<std::uint32_t>(index)};
}

int longest_axis(Vec3 extent) {
    const int axis = extent.y > extent.x ? 1 : 0;
    return extent.z > extent[axis] ? 2 : axis;
}

/// Returns how many references went to the front; 0 when no split was found.
std::size_t split_by_area(std::span<Reference> references, int axis, float lowest, float extent) {
    const auto bin_of = [&](const Reference& reference) {
        // With `lowest` 10 and `extent` 32, a centre at 20 falls in bin 5. A centre at the far end
        // comes to 16 and is clamped to 15. The extent must be above 0.
        const float place = kBins / extent * (reference.centre[axis] - lowest);
        return std::clamp(saturate_cast(place), 0, kBins - 1);
    };
    std::array<Bin, kBins> bins;
    for (const Reference& reference : references) {
        bins[bin_of(reference)].add({reference.bounds, 1});
    }
    // After this loop `from[k]` sums up bin k and all bins after it, so each split can be priced
    // without another pass over the references.
    std::array<Bin, kBins> from = bins;
    for (int k = kBins - 2; k >= 0; --k) {
        from[k].add(from[k + 1]);
    }

    Bin below;
    int best = 0;
    float best_cost = std::numeric_limits<float>::infinity();
    for (int k = 1; k < kBins; ++k) {
        below.add(bins[k - 1]);
        // The chance that a ray enters a box grows with its surface, and the work inside grows
        // with its triangles, so their product estimates the cost of each side.
        const float cost = below.cost() + from[k].cost();
        // Both sides must hold something, or the recursion could repeat itself with the same list.
        // If no split qualifies, `best` stays 0, no bin lies below it and the function returns 0.
        if (below.count > 0 && from[k].count > 0 && cost < best_cost) {
            best = k;
            best_cost = cost;
        }
    }
    const auto goes_first = [&](const Reference& reference) { return bin_of(reference) < best; };
    return std::partition(references.begin(), references.end(), goes_first) - references.begin();
}

std::size_t split(std::span<Reference> references, const Bounds& centres, int depth) {
    const Vec3 extent = centres.max - centres.min;
    const int axis = longest_axis(extent);
    // The extent is 0 when all the centres coincide, and then there is nothing to divide into
    // bins.
    if (extent[axis] > 0 && depth < kDeepestAreaSplit) {
        if (const std::size_t front =
                split_by_area(references, axis, centres.min[axis], extent[axis])) {
            return front;
        }
    }
    const std::size_t half = references.size() / 2;
    // Splits at the median centre. A list that gets here has more than four references, so both
    // halves are non-empty even if all centres are equal.
    std::ranges::nth_element(references, references.begin() + half, {},
                             [axis](const Reference& reference) { return reference.centre[axis]; });
    return half;
}

/// Fills node `index` from the references that start at `first` in the whole list.
void build_node(std::vector<Occluder::Node>& nodes, std::size_t index,
                std::span<Reference> references, std::size_t first, int depth) {
    Bounds bounds;
    Bounds centres;
    for (const Reference& reference : references) {
        bounds.add(reference.bounds);
        centres.add(reference.centre);
    }
    nodes[index].min = bounds.min - kPadding;
    nodes[index].max = bounds.max + kPadding;
    if (references.size() <= kLeafSize) {
        nodes[index].first = static_cast<std::uint32_t>(first);
        nodes[index].count = static_cast<std::uint32_t>(references.size());
        return;
    }
    // This reorders the references, so the two child spans may only be taken afterwards.
    const std::size_t front = split(references, centres, depth);
    const std::size_t children = nodes.size();
    // Nodes are reached by index because the resize can move them all. Adding both children at
    // once keeps them adjacent, as the queries expect.
    nodes[index].first = static_cast<std::uint32_t>(children);
    nodes.resize(children + 2);
    build_node(nodes, children, references.first(front), first, depth + 1);
    build_node(nodes, children + 1, references.subspan(front), first + front, depth + 1);
}

}  // namespace

void Occluder::add(const std::vector<scene::Mesh>& meshes) {
    for (const scene::Mesh& mesh : meshes) {
        for (const scene::Primitive& primitive : mesh.primitives) {
            if (mesh.lod != 0 || primitive.has(scene::kAdd | scene::kNoDepthWrite)) {
                continue;
            }
            // The sum is made in `std::size_t` so that it cannot wrap at 32 bits. A primitive
            // reaching past the index list is cut short, and a leftover of one or two indices is
            // ignored.
            const std::size_t end =
                std::min(std::size_t{primitive.first} + primitive.count, mesh.indices.size());
            for (std::size_t i = primitive.first; i + 2 < end; i += 3) {
                if (const std::optional<Triangle> triangle = world_triangle(mesh, i)) {
                    triangles.push_back(*triangle);
                }
            }
        }
    }
}

void Occluder::build() {
    nodes.clear();
    if (triangles.empty()) {
        return;
    }
    std::vector<Reference> references;
    references.reserve(triangles.size());
    for (const Triangle& triangle : triangles) {
        references.push_back(reference_to(triangle, references.size()));
    }
    nodes.reserve(triangles.size() / 2 + 1);
    // The root has to exist before it can be filled in.
    nodes.emplace_back();
    build_node(nodes, 0, references, 0, 0);

    std::vector<Triangle> in_leaf_order;
    in_leaf_order.reserve(triangles.size());
    // The references now stand in leaf order, so a leaf's `first` and `count` select a run of the
    // rearranged triangles directly.
    for (const Reference& reference : references) {
        in_leaf_order.push_back(triangles[reference.triangle]);
    }
    triangles = std::move(in_leaf_order);
}

}  // namespace trov::race
