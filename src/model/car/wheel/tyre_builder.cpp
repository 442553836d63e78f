/*
 * Builds a tyre by turning a few rings about the x axis. The profile fixes each ring's position,
 * normal and picture row, and the Builder joins pairs of rings into strips whose triangles face
 * along their normals. The textured rubber is added first and closed as one primitive, then the
 * black caps and linings are closed as a second, unlit one. That order matters, because a
 * primitive takes in whatever was added since the previous one ended. A one-sided tyre can also
 * get a separate blended mesh that darkens its upper half.
 */
#include "model/car/wheel/tyre_builder.h"

#include <algorithm>
#include <cmath>

#include "core/color/rgba.h"
#include "core/maths/numeric.h"
#include "model/scene/transform.h"
#include "model/scene/triangles.h"

namespace trov {
namespace {

constexpr std::uint32_t kWhite = pack_rgba(255, 255, 255);
constexpr std::uint32_t kBlack = pack_rgba(0, 0, 0);

// Sine and cosine of 22.5 degrees, not 22, and of 45. Normals made from them have length 1.
constexpr float kSin22 = 0.3827f;
constexpr float kCos22 = 0.9239f;
constexpr float kSin45 = 0.7071f;

/// Rows of the tyre's picture.
constexpr float kTreadEdgeV = 0.5f;
// A bevelled sidewall fills the rows from here to 1, and the shoulder those between the tread's
// edge and here.
constexpr float kShoulderFootV = 0.625f;

/// One ring of a surface of revolution: its place, its normal and its row of the picture.
struct Edge {
    // x runs along the axle and r away from it; nx and nr are the normal's parts in those two
    // directions.
    float x, r, nx, nr, v;

    // Only the normal's part along the axle flips. The row stays, so both sides show the same
    // piece of the picture.
    Edge mirrored_at(float other_x) const { return {other_x, r, -nx, nr, v}; }
};

struct Profile {
    Edge tread_outer, tread_inner;
    Edge outer_foot, outer_top;
    Edge inner_foot, inner_top, inner_shoulder;
};

// Lays out the rings from the outer side to the inner one. The inner foot, top and shoulder are
// mirror images and are filled in even for a one-sided tyre, which does not use them.
Profile profile_of(const TyreShape& shape, const TyreDetail& detail) {
    const bool two_sided = shape.flags & TyreShape::kTwoSided;
    const float radius = shape.radius;
    const float bead = bead_radius(radius, shape.sidewall);
    // The part of the height between bead and tread that the shoulder takes. Radius 0.3 and
    // sidewall 0.1 put the bead at 0.225, so a one-sided shoulder is 0.075 * 0.25 = 0.01875 in
    // both directions.
    const float share = two_sided ? 0.3f : 0.25f;
    const float shoulder = (radius - bead) * share;
    // The offset moves the outer side alone, so it changes the tyre's width as well.
    const float outer = detail.offset - shape.width / 2;
    const float inner = shape.width / 2;

    Profile p{};
    if (detail.bevel) {
        p.tread_outer = {outer + shoulder, radius, -kSin22, kCos22, kTreadEdgeV};
        p.outer_top = {outer, radius - shoulder, -kCos22, kSin22, kShoulderFootV};
    } else {
        // Without a bevel one ring serves as both tread edge and sidewall top, with a normal
        // halfway between them. The row keeps the picture's scale on the sidewall: 0.375 of the
        // picture covers 1 - share of the height when bevelled, so the full height needs 0.375 /
        // (1 - share), which puts the top at 0.5 for a share of 0.25.
        p.tread_outer = p.outer_top = {outer, radius, -kSin45, kSin45, 1 - 0.375f / (1 - share)};
    }
    p.outer_foot = {outer, bead, -kSin45, -kSin45, 1};
    p.inner_foot = p.outer_foot.mirrored_at(inner);
    p.inner_top = p.outer_top.mirrored_at(inner);
    p.inner_shoulder = p.tread_outer.mirrored_at(detail.bevel ? inner - shoulder : inner);
    p.tread_inner = two_sided ? p.inner_shoulder : Edge{inner, radius, 0, 1, 0};
    // The tread runs to row 0 at its inner edge. This is set on a copy, so the inner shoulder
    // keeps its own row for its own strip.
    p.tread_inner.v = 0;
    return p;
}

float angle_of(int step, int segments) {
    return step * (2 * kPi) / segments;
}

/// How u runs around a strip.
struct URule {
    float start = 0;
    float per_turn = 0;
};

enum class Turn { onward, reversed };

class Builder {
public:
    explicit Builder(int segments) : segments_(segments) { mesh_.name = "tyre"; }

    // One more pair of vertices is added than there are segments: the last pair lies on the first
    // but needs its own u, a full turn further on. Taking the step modulo the segments gives both
    // the very same angle, so the seam has no gap. A reversed strip walks the other way round,
    // which mirrors the picture along u.
    void strip(const Edge& a, const Edge& b, URule u, Turn turn, std::uint32_t colour = kWhite) {
        const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (int i = 0; i <= segments_; ++i) {
            const int step = (turn == Turn::reversed ? segments_ - i : i) % segments_;
            add_vertex(a, step, u.start + u.per_turn * i / segments_, colour);
            add_vertex(b, step, u.start + u.per_turn * i / segments_, colour);
        }
        for (std::uint32_t k = first; k < first + 2 * segments_; k += 2) {
            add_triangle({k, k + 1, k + 2});
            add_triangle({k + 2, k + 1, k + 3});
        }
    }

    /// A strip as seen from inside the tyre.
    void lining(const Edge& a, const Edge& b, Turn turn) {
        // Negated normals are enough to turn the strip inside out, since add_triangle winds by
        // them.
        strip({a.x, a.r, -a.nx, -a.nr, a.v}, {b.x, b.r, -b.nx, -b.nr, b.v}, {}, turn, kBlack);
    }

    // A fan from the first ring vertex, with no vertex in the middle, so n segments give n - 2
    // triangles. The sign of `facing` picks the visible side.
    void disc(float x, float radius, float facing) {
        const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (int i = 0; i < segments_; ++i) {
            add_vertex({x, radius, facing, 0, 0}, i, 0, kBlack);
        }
        for (std::uint32_t i = first + 1; i + 1 < first + segments_; ++i) {
            add_triangle({first, i, i + 1});
        }
    }

    /// Takes in the triangles added since the last one.
    scene::Primitive& end_primitive() {
        // The reference holds only until the next call, which may move the list of primitives.
        scene::Primitive& primitive = mesh_.primitives.emplace_back();
        primitive.first = covered_;
        covered_ = static_cast<std::uint32_t>(mesh_.indices.size());
        primitive.count = covered_ - primitive.first;
        return primitive;
    }

    scene::Mesh take() { return std::move(mesh_); }

private:
    void add_vertex(const Edge& edge, int step, float u, std::uint32_t colour) {
        const float sine = std::sin(angle_of(step, segments_));
        const float cosine = std::cos(angle_of(step, segments_));
        // Step 0 points toward +z and a quarter turn leads to +y, the top of the tyre.
        mesh_.vertices.push_back({{edge.x, edge.r * sine, edge.r * cosine},
                                  {edge.nx, edge.nr * sine, edge.nr * cosine},
                                  {u, edge.v},
                                  colour});
    }

    /// Wound so that it faces the way its normals point.
    void add_triangle(scene::TriangleIndices triangle) {
        Vec3 normals;
        for (const std::uint32_t index : triangle) {
            normals += scene::to_vec(mesh_.vertices[index].normal);
        }
        // Callers may give corners in either order. If the geometric normal opposes the summed
        // vertex normals, swapping two corners turns the triangle over.
        if (dot(scene::area_normal(scene::corners_of(mesh_, triangle)), normals) < 0) {
            std::swap(triangle[1], triangle[2]);
        }
        mesh_.indices.insert(mesh_.indices.end(), triangle.begin(), triangle.end());
    }

    int segments_;
    scene::Mesh mesh_;
    std::uint32_t covered_ = 0;
};

void add_black_faces(Builder& builder, const Profile& p, const TyreDetail& detail, bool two_sided) {
    // A two-sided tyre is closed at the bead of its inner sidewall, a one-sided one across the
    // full tread radius. The face toward +x is needed at each level of detail, the rest only where
    // one can look in through the rim.
    const Edge& cap = two_sided ? p.inner_foot : p.tread_inner;
    builder.disc(cap.x, cap.r, 1);
    if (!detail.back_faces) {
        return;
    }
    builder.disc(cap.x, cap.r, -1);
    builder.lining(p.tread_outer, p.tread_inner, Turn::onward);
    if (two_sided && detail.bevel) {
        Edge foot = p.inner_top;
        foot.v = 0;
        builder.lining(foot, p.tread_inner, Turn::reversed);
    }
    if (two_sided) {
        builder.lining(p.inner_foot, p.inner_top, Turn::reversed);
    }
}

/// 0 to 255: deepest just past the top of the tyre, and none at either end.
int band_level(int ring, int segments) {
    // With 30 segments the peak is ring 8 and the falloff 4, so ring 8 gives 256, cut to 255, and
    // ring 4 gives 192. Ring 15 would come to 60, so the end needs its explicit zero for the shade
    // to fade out.
    if (ring == 0 || ring == segments / 2) {
        return 0;
    }
    const int peak = segments / 4 + 1;
    const float falloff = 256.0f / (peak * peak);
    const int drop = static_cast<int>(falloff * ((ring - peak) * (ring - peak)));
    return std::clamp(256 - drop, 0, 255);
}

// Spans half a turn, from +z over the top to -z, with three vertices per ring. The small lift in y
// keeps it clear of the tread at the top.
scene::Mesh build_band(const TyreShape& shape, int segments) {
    scene::Mesh band;
    band.name = kTyreBandMesh;
    const float reach = std::sqrt(shape.radius * shape.radius + shape.width * shape.width / 4);
    const float left = 0.02f - shape.width / 2;
    const float right = 0.02f + shape.width / 2;
    for (int ring = 0; ring <= segments / 2; ++ring) {
        const int level = band_level(ring, segments);
        const float y = shape.radius * std::sin(angle_of(ring, segments)) + 0.003f;
        const float z = reach * std::cos(angle_of(ring, segments));
        const std::uint32_t shade =
            with_alpha(0, round_channel(std::min(level, 128) / 128.0 * 255));
        // Opacity is full from level 128 on. Deeper levels instead pull the darkest point in from
        // the right edge: level 192 puts it at two thirds of the width, and the rest stays fully
        // dark. Testing the level first also keeps 0 out of the division.
        const float darkest = left + shape.width * (level <= 128 ? 1 : 128.0f / level);
        const auto own = static_cast<std::uint32_t>(band.vertices.size());
        band.vertices.push_back({{left, y, z}, {0, 1, 0}, {}, 0});
        band.vertices.push_back({{darkest, y, z}, {0, 1, 0}, {}, shade});
        band.vertices.push_back({{right, y, z}, {0, 1, 0}, {}, shade});
        // The vertex three back is the same one on the previous ring, so ring 0 joins nothing.
        // Each later ring adds two quads.
        for (std::uint32_t c = own; ring > 0 && c < own + 2; ++c) {
            const std::uint32_t p = c - 3;
            band.indices.insert(band.indices.end(), {p, p + 1, c, c, p + 1, c + 1});
        }
    }
    scene::Primitive& primitive = band.primitives.emplace_back();
    primitive.count = static_cast<std::uint32_t>(band.indices.size());
    primitive.flags =
        scene::kAlphaBlend | scene::kDoubleSided | scene::kUnlit | scene::kNoDepthWrite;
    return band;
}

}  // namespace

TyreDetail menu_tyre_detail() {
    return {30, true, true, true, 0.001f};
}

TyreDetail race_tyre_detail(std::int32_t level) {
    // Level 0 and below is the finest. Level 1 still has the bevel and back faces, but only the
    // finest has the band.
    const int segments = level <= 0 ? 18 : level == 1 ? 12 : 8;
    return {segments, level <= 1, level <= 1, level <= 0, -0.004f};
}

scene::Material tyre_material(float shininess) {
    return {.ambient = {0.3f, 0.3f, 0.3f},
            .diffuse = {0.15f, 0.15f, 0.15f},
            .specular = {0.9f, 0.9f, 0.9f},
            .shininess = shininess,
            .enabled = true};
}

std::vector<scene::Mesh> build_tyre(const TyreShape& shape, const TyreDetail& detail,
                                    std::int32_t texture, bool forward, float u_start) {
    // Fewer than three segments would enclose no area.
    const int segments = std::max(detail.segments, 3);
    const bool two_sided = shape.flags & TyreShape::kTwoSided;
    const Profile p = profile_of(shape, detail);
    // Runs backward over the same range as a forward tread: with start 0 and 2 repeats, u goes
    // from 2 down to 0.
    const URule side{u_start + shape.tread_repeats, -shape.tread_repeats};
    const URule tread = forward ? URule{u_start, shape.tread_repeats} : side;

    Builder builder(segments);
    builder.strip(p.tread_outer, p.tread_inner, tread, Turn::onward);
    if (detail.bevel) {
        builder.strip(p.outer_top, p.tread_outer, tread, Turn::onward);
    }
    builder.strip(p.outer_foot, p.outer_top, side, Turn::onward);
    if (two_sided && detail.bevel) {
        // Inner strips are reversed, so that the picture runs the same way as on the outer side
        // when each is seen from its own side.
        builder.strip(p.inner_top, p.inner_shoulder, tread, Turn::reversed);
    }
    if (two_sided) {
        builder.strip(p.inner_foot, p.inner_top, side, Turn::reversed);
    }
    scene::Primitive& rubber = builder.end_primitive();
    // Filled in before the next primitive ends, while the reference still holds.
    rubber.texture = texture;
    rubber.material = tyre_material(shape.shininess);
    add_black_faces(builder, p, detail, two_sided);
    builder.end_primitive().flags = scene::kUnlit;

    std::vector<scene::Mesh> meshes;
    meshes.push_back(builder.take());
    if (detail.band && !two_sided) {
        meshes.push_back(build_band(shape, segments));
    }
    return meshes;
}

}  // namespace trov
