/*
 * Flags a body's windows in three passes, whose order matters. Dark, blended primitives that sit
 * high on the body become panes, and their triangles, corners and heights are collected. Overlays
 * are then matched with those corners exactly, and alpha-tested tints by their distance to those
 * triangles. A body without panes skips the last two passes. Texture measurements are shared by
 * all body meshes of one model.
 */
#include "model/car/car_glass.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "core/color/rgba.h"
#include "model/car/mesh_names.h"
#include "model/scene/assembly.h"
#include "model/scene/transform.h"
#include "model/scene/triangles.h"

namespace trov {
namespace {

using namespace scene;

constexpr std::uint32_t kOverlayFlags = kEnvironmentMap | kFrameAlphaOnly | kDepthOnly;
// A pane may carry kAlphaBlend and no other flag of this set, a tint none of them.
constexpr std::uint32_t kPassFlags = kAlphaBlend | kAdd | kMultiplyBehind | kOverlayFlags;

constexpr float kLowestPane = 0.45f;  // of the body's height
constexpr double kBrightestPane = 100;
constexpr double kMostColourfulPane = 40;

constexpr double kBrightestTint = 48;
constexpr double kLargestDarkShare = 0.35;
// Compared with a squared distance, so the reach is 0.15 m: 0.15 * 0.15 = 0.0225.
constexpr float kTintReachSquared = 0.0225f;
constexpr float kTintBelowPanes = 0.05f;
constexpr float kTintBelowTop = 0.03f;
constexpr float kSmallestTintArea = 0.05f;

struct TextureStatistics {
    double bright = 0;      ///< The largest of the three channels' means.
    double spread = 0;      ///< Its lead over the smallest.
    double dark_share = 0;  ///< How many of the visible texels are dark but not black.
};

// Needs at least one texel, since it divides by their number. The means count transparent texels
// too; only the dark share is limited to visible ones. Opaque texels (10, 20, 30) and (30, 40, 50)
// sum to 40, 60 and 80, which gives bright 40, spread 20 and a dark share of 1.
TextureStatistics measure(const std::vector<std::uint32_t>& texels) {
    std::array<double, 3> sums{};
    std::size_t visible = 0;
    std::size_t dark = 0;
    for (const std::uint32_t texel : texels) {
        std::uint8_t brightest = 0;
        for (int c = 0; c < 3; ++c) {
            sums[c] += rgba_channel(texel, c);
            brightest = std::max(brightest, rgba_channel(texel, c));
        }
        if (rgba_alpha(texel) > 32) {
            ++visible;
            dark += brightest >= 7 && brightest <= 60;
        }
    }
    const auto [low, high] = std::ranges::minmax(sums);
    return {high / texels.size(), (high - low) / texels.size(),
            visible ? static_cast<double>(dark) / visible : 0};
}

/// Measures each texture when it is first asked for.
class Statistics {
public:
    explicit Statistics(const Model& model) : model_(model) {}

    /// Null for a primitive without texels.
    const TextureStatistics* of(const Primitive& primitive) {
        const Texture* texture = texture_of(model_, primitive);
        if (!texture || texture->texels.pixels().empty()) {
            return nullptr;
        }
        // Keyed by texture index, so primitives that share a texture share the work. Map entries
        // do not move, so pointers handed out earlier stay valid as more are added.
        const auto [entry, added] = measured_.try_emplace(primitive.texture);
        if (added) {
            entry->second = measure(texture->texels.pixels());
        }
        return &entry->second;
    }

private:
    const Model& model_;
    std::map<std::int32_t, TextureStatistics> measured_;
};

// Starts inside out, so the first height sets both ends. A NaN loses both comparisons and changes
// nothing.
struct HeightRange {
    float low = std::numeric_limits<float>::infinity();
    float high = -std::numeric_limits<float>::infinity();

    void include(float y) {
        low = std::min(low, y);
        high = std::max(high, y);
    }
};

class GlassFinder {
public:
    GlassFinder(Mesh& mesh, Statistics& statistics) : mesh_(mesh), statistics_(statistics) {}

    void run() {
        mark_panes();
        if (!panes_.empty()) {
            mark_overlays();
            mark_tints();
        }
    }

private:
    /// None for a primitive that is damaged anywhere.
    std::vector<TriangleIndices> sound_triangles(const Primitive& primitive) const {
        std::vector<TriangleIndices> triangles = triangles_of(mesh_, primitive);
        // The triangles must account for every index of the primitive. Callers take an empty list
        // to mean that the primitive is to be left as it is.
        if (3 * triangles.size() != primitive.count) {
            triangles.clear();
        }
        return triangles;
    }

    std::vector<Float3> positions_of(const std::vector<TriangleIndices>& triangles) const {
        std::vector<Float3> positions;
        for (const TriangleIndices& triangle : triangles) {
            for (const std::uint32_t index : triangle) {
                positions.push_back(mesh_.vertices[index].position);
            }
        }
        return positions;
    }

    bool looks_like_pane(const Primitive& primitive) {
        if ((primitive.flags & kPassFlags) != kAlphaBlend) {
            return false;
        }
        const TextureStatistics* texture = statistics_.of(primitive);
        return texture && texture->bright <= kBrightestPane &&
               texture->spread <= kMostColourfulPane;
    }

    bool looks_like_tint(const Primitive& primitive) {
        if ((primitive.flags & (kPassFlags | kAlphaTest | kGlass)) != kAlphaTest) {
            return false;
        }
        const TextureStatistics* texture = statistics_.of(primitive);
        return texture && texture->bright <= kBrightestTint &&
               texture->dark_share <= kLargestDarkShare;
    }

    void mark_panes() {
        HeightRange body;
        for (const Vertex& vertex : mesh_.vertices) {
            body.include(vertex.position[1]);
        }
        // A body from 0 to 1.4 m puts the threshold at 0.63 m. Without vertices it becomes NaN,
        // which no height exceeds, so there are no panes.
        const float threshold = body.low + kLowestPane * (body.high - body.low);
        const auto high_enough = [&](const Float3& p) {
            // An infinite height would pass the first test alone.
            return p[1] > threshold && is_finite(to_vec(p));
        };
        for (Primitive& primitive : mesh_.primitives) {
            if (!looks_like_pane(primitive)) {
                continue;
            }
            const std::vector<TriangleIndices> triangles = sound_triangles(primitive);
            // One low corner rules out the whole primitive. The test for empty is needed because
            // all_of holds for an empty list.
            if (!triangles.empty() && std::ranges::all_of(positions_of(triangles), high_enough)) {
                primitive.flags |= kGlass;
                add_panes(triangles);
            }
        }
    }

    void add_panes(const std::vector<TriangleIndices>& triangles) {
        for (const TriangleIndices& triangle : triangles) {
            // Each triangle is kept whole for mark_tints to measure distances, and by its corners
            // for mark_overlays to look up.
            for (const Vec3 corner : panes_.emplace_back(corners_of(mesh_, triangle))) {
                points_.insert(to_array(corner));
                heights_.include(corner.y);
            }
        }
    }

    /// Reflections and other passes that lie on the panes' own vertices.
    void mark_overlays() {
        const auto on_pane = [&](const Float3& p) {
            // The finite test comes first because a NaN is neither less nor greater than a stored
            // coordinate, so the set could take it for a match.
            return is_finite(to_vec(p)) && points_.contains(p);
        };
        for (Primitive& primitive : mesh_.primitives) {
            if (!primitive.has(kOverlayFlags)) {
                continue;
            }
            const std::vector<Float3> positions = positions_of(sound_triangles(primitive));
            if (!positions.empty() && std::ranges::all_of(positions, on_pane)) {
                primitive.flags |= kGlass;
            }
        }
    }

    bool next_to_a_pane(const TriangleCorners& triangle) const {
        const Vec3 centre = centroid(triangle);
        const float lowest = std::min({triangle[0].y, triangle[1].y, triangle[2].y});
        const auto within_reach = [&](const TriangleCorners& pane) {
            // The distance runs from the triangle's centroid, not its nearest edge, so a large
            // triangle that merely touches a pane can stay out of reach.
            const Vec3 gap = point_at(pane, closest_weights(pane, centre)) - centre;
            return dot(gap, gap) <= kTintReachSquared;
        };
        // With panes from 0.9 to 1.3 m, the centre may lie no higher than 1.27 m and no corner
        // lower than 0.85 m. These cheap limits spare most searches through the panes.
        return centre.y <= heights_.high - kTintBelowTop &&
               lowest >= heights_.low - kTintBelowPanes &&
               std::ranges::any_of(panes_, within_reach);
    }

    void mark_tints() {
        // The list is taken out first because add_split appends to mesh_.primitives, which would
        // invalidate a loop over it. Primitives keep their order, and a split one leaves its far
        // part just before its near part.
        for (const Primitive& primitive : std::exchange(mesh_.primitives, {})) {
            if (looks_like_tint(primitive)) {
                add_split(primitive);
            } else {
                mesh_.primitives.push_back(primitive);
            }
        }
    }

    void add_split(Primitive primitive) {
        std::vector<std::uint32_t> near;
        std::vector<std::uint32_t> far;
        float near_area = 0;
        for (const TriangleIndices& triangle : sound_triangles(primitive)) {
            const TriangleCorners corners = corners_of(mesh_, triangle);
            const bool is_near = next_to_a_pane(corners);
            // Half the length of the area normal is the triangle's area; only triangles near a
            // pane count.
            near_area += is_near ? 0.5f * length(area_normal(corners)) : 0;
            std::ranges::copy(triangle, std::back_inserter(is_near ? near : far));
        }
        // Below this area the primitive goes back whole and unflagged, as does a damaged one,
        // which has no triangles here. The far part is stored before kGlass is set and so never
        // carries it.
        if (near_area >= kSmallestTintArea) {
            if (!far.empty()) {
                mesh_.primitives.push_back(with_indices(primitive, far));
                primitive = with_indices(primitive, near);
            }
            primitive.flags |= kGlass;
        }
        mesh_.primitives.push_back(primitive);
    }

    Primitive with_indices(Primitive primitive, const std::vector<std::uint32_t>& indices) {
        // The part gets a fresh range at the end of the mesh's indices, and the old range stays in
        // place. With 900 indices present, a part of 30 gets first 900 and count 30, so first must
        // be read before the insertion.
        primitive.first = static_cast<std::uint32_t>(mesh_.indices.size());
        primitive.count = static_cast<std::uint32_t>(indices.size());
        mesh_.indices.insert(mesh_.indices.end(), indices.begin(), indices.end());
        return primitive;
    }

    Mesh& mesh_;
    Statistics& statistics_;
    std::vector<TriangleCorners> panes_;
    std::set<Float3> points_;
    HeightRange heights_;  ///< Of the panes.
};

}  // namespace

void mark_car_glass(scene::Model& model) {
    Statistics statistics(model);
    for (Mesh& mesh : model.meshes) {
        // Looks for the name that name_body gives, so a level must have been named before it comes
        // here.
        if (mesh.name == car_mesh::kBody) {
            GlassFinder(mesh, statistics).run();
        }
    }
}

}  // namespace trov
