/*
 * Replaces triangles that cross the guard band with pieces cut to fit it, for one frame at a time.
 * upload_clipped walks the items and their meshes, and tests of detail level, culling and bounding
 * spheres leave only the ranges that may need cutting. MeshClipper checks those triangle by
 * triangle, appends the pieces to the shared vertex and index lists and returns the stretch it
 * filled. The stretches are kept by the addresses of item and range, so find has to be given the
 * very same objects, after the upload.
 */
#include "render/encode/clipped_geometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "render/math/clip.h"

namespace trov::render {
namespace {

/// The region in which the vertex stage keeps one item's triangles.
class GuardBand {
public:
    GuardBand(const Mat4& view_projection, float near, float far)
        : near(near), far(far), depth_(view_projection.row(3)) {
        const Float4 x = view_projection.row(0);
        const Float4 y = view_projection.row(1);
        sides_ = {plane_from_rows(depth_, 0.5f, x), plane_from_rows(depth_, -0.5f, x),
                  plane_from_rows(depth_, 0.5f, y), plane_from_rows(depth_, -0.5f, y)};
    }

    // True only when the whole sphere lies inside, so none of its triangles needs a replacement.
    // With near 1 and radius 2, the centre needs a `w` of at least 3. A `far` of 0 or less means
    // no far limit.
    bool holds(const Sphere& sphere) const {
        const float w = dot_point(depth_, sphere.centre);
        return w >= near + sphere.radius && (far <= 0 || w + sphere.radius <= far) &&
               std::ranges::all_of(sides_, [&](const Float4& side) {
                   return dot_point(side, sphere.centre) >= sphere.radius;
               });
    }

    // The whole sphere lies past the far limit, where clipping would leave nothing. With far 100
    // and radius 5, a centre at 110 qualifies and one at 103 doesn't.
    bool ends_before(const Sphere& sphere) const {
        return far > 0 && dot_point(depth_, sphere.centre) - sphere.radius > far;
    }

    /// A little stricter than the vertex stage, whose rounding differs. That stage discards a
    /// replacement that turns out not to be needed.
    bool surely_holds(ClipPos p) const {
        // For `w` = 10 the sides end at 19.998 instead of 20. The small constant on the near side
        // keeps the test strict even when `near` is 0, where a factor alone would do nothing.
        const float edge = 2 * p.w * 0.9999f;
        return p.w >= near * 1.0001f + 0.000001f && std::abs(p.x) <= edge &&
               std::abs(p.y) <= edge && (far <= 0 || p.w <= far * 0.9999f);
    }

    const float near;
    const float far;

private:
    Float4 depth_;
    std::array<Float4, 4> sides_;
};

// The clipper reads vertices and indices on the CPU, so a model that keeps no copy there is passed
// over.
bool wants_clipping(const DrawItem& item) {
    return item.guard_clip && !item.after_scene && item.model && item.model->keep_cpu_copy() &&
           item.model->drawable();
}

}  // namespace

class ClippedGeometry::MeshClipper {
public:
    // Both pointers start at the mesh's own share, so its indices and range starts work unshifted.
    // They are borrowed from the model, which has to stay unchanged while the clipper lives.
    MeshClipper(ClippedGeometry& out, const GuardBand& band, const DrawItem& item,
                const MeshInfo& mesh, const Mat4& to_clip)
        : out_(out),
          band_(band),
          vertices_(item.model->cpu_vertices().data() + mesh.vertex_base),
          indices_(item.model->cpu_indices().data() + mesh.index_base),
          to_clip_(to_clip) {}

    ClipRange clip_range(const scene::Primitive& range) {
        const auto first = static_cast<std::uint32_t>(out_.indices_.size());
        for (std::uint32_t at = range.first; at < range.first + range.count; at += 3) {
            const std::uint32_t* corners = indices_ + at;
            if (outside(corners[0]) || outside(corners[1]) || outside(corners[2])) {
                clip_triangle(
                    {vertices_[corners[0]], vertices_[corners[1]], vertices_[corners[2]]});
            }
        }
        return {first, static_cast<std::uint32_t>(out_.indices_.size()) - first};
    }

private:
    // Row 2 is skipped, because the guard band is tested on x, y and `w` alone.
    ClipPos project(const scene::Vertex& vertex) const {
        const Vec3 p = to_vec(vertex.position);
        return {dot_point(to_clip_.row(0), p), dot_point(to_clip_.row(1), p),
                dot_point(to_clip_.row(3), p)};
    }

    bool outside(std::uint32_t vertex) {
        if (vertex >= outside_.size()) {
            outside_.resize(std::size_t{vertex} + 1);
        }
        // This asks whether the answer is known, not what it is. One clipper serves all ranges of
        // a mesh, so a vertex they share is projected for this test once.
        if (!outside_[vertex]) {
            outside_[vertex] = !band_.surely_holds(project(vertices_[vertex]));
        }
        return *outside_[vertex];
    }

    void clip_triangle(const std::array<scene::Vertex, 3>& source) {
        // The corners are clipped in the order that clip_order gives, and the weights are put back
        // by it below. If `order` is 2 0 1, `b0` goes to `weights[2]`, matching the corner in
        // `source`.
        const auto order =
            clip_order({&source[0].position, &source[1].position, &source[2].position});
        std::array<ClipCorner, kMaxClipCorners> corners;
        const int count = guard_clip(
            {project(source[order[0]]), project(source[order[1]]), project(source[order[2]])},
            band_.near, band_.far, corners);

        const auto base = static_cast<std::uint32_t>(out_.vertices_.size());
        for (const ClipCorner& corner : std::span(corners).first(count)) {
            scene::Float3 weights;
            weights[order[0]] = corner.b0;
            weights[order[1]] = corner.b1;
            weights[order[2]] = corner.b2;
            out_.vertices_.push_back({source, weights});
        }
        // The cut corners form a strip: 5 of them give 3 triangles, and fewer than 3 give none.
        for (std::uint32_t k = base; k + 2 < out_.vertices_.size(); ++k) {
            add_strip_triangle(k);
        }
    }

    // The determinant of three corners' weights is positive when they wind as the source does.
    void add_strip_triangle(std::uint32_t k) {
        const auto weights = [&](std::uint32_t at) { return to_vec(out_.vertices_[at].weights); };
        // Triangles in a strip wind alternately, so the sign decides whether two corners are
        // swapped. Weights (1,0,0), (0,1,0), (0,0,1) give 1; swapping the last two gives -1. Zero
        // means a triangle without area, which is dropped.
        const float winding = dot(weights(k), cross(weights(k + 1), weights(k + 2)));
        if (winding > 0) {
            out_.indices_.insert(out_.indices_.end(), {k, k + 1, k + 2});
        } else if (winding < 0) {
            out_.indices_.insert(out_.indices_.end(), {k, k + 2, k + 1});
        }
    }

    ClippedGeometry& out_;
    const GuardBand& band_;
    const scene::Vertex* vertices_;
    const std::uint32_t* indices_;
    Mat4 to_clip_;
    std::vector<std::optional<bool>> outside_;  ///< Worked out on a vertex's first use.
};

bool ClippedGeometry::upload_clipped(SDL_GPUDevice* device, SDL_GPUCommandBuffer* commands,
                                     const SceneView& scene) {
    // The keys are addresses from the last frame, which may belong to other objects by now.
    clip_ranges_.clear();
    vertices_.clear();
    indices_.clear();
    const Mat4 view_projection = scene.projection * scene.view;
    const FrustumPlanes planes = frustum_planes(view_projection);

    const auto clip_mesh = [&](const DrawItem& item, const GuardBand& band, const MeshInfo& mesh) {
        if (!has_wanted_lod(item, mesh, scene.options)) {
            return;
        }
        const Placed placed = place(item, mesh, scene.eye);
        if (culled(item, placed, scene.options, planes, scene.view) || band.holds(placed.sphere)) {
            return;
        }
        // Made anew for each mesh, since what it remembers goes by the mesh's vertex numbers.
        MeshClipper clipper(*this, band, item, mesh, view_projection * placed.world);
        for (std::size_t r = 0; r < mesh.ranges.size(); ++r) {
            const Sphere sphere = transformed(mesh.range_spheres[r], placed.world);
            if (band.holds(sphere) || band.ends_before(sphere)) {
                continue;
            }
            // Ranges that yield nothing get no entry, and find answers those with a count of 0.
            if (const ClipRange clipped = clipper.clip_range(mesh.ranges[r]); clipped.count > 0) {
                clip_ranges_[{&item, &mesh.ranges[r]}] = clipped;
            }
        }
    };
    for (const DrawItem& item : scene.items) {
        if (wants_clipping(item)) {
            // Near and far are worked out per item, so each item needs a band of its own.
            const GuardBand band(view_projection, item_near(item, scene.options),
                                 item_far(item, scene.options));
            for_each_mesh(item, [&](const MeshInfo& mesh) { clip_mesh(item, band, mesh); });
        }
    }
    // With no indices nothing is sent and `streamed_` stays as it was, but no range refers to it
    // then.
    return indices_.empty() ||
           streamed_.upload<ClippedVertex>(device, commands, vertices_, indices_);
}

ClippedGeometry::ClipRange ClippedGeometry::find(const DrawItem& item,
                                                 const scene::Primitive& range) const {
    const auto found = clip_ranges_.find({&item, &range});
    return found == clip_ranges_.end() ? ClipRange{} : found->second;
}

}  // namespace trov::render
