/*
 * Rebuilds a small mesh of soft discs, one for each reflected lamp, on a unit sphere that is drawn
 * around the eye. `update` starts from clear vertices, places each disc in the flat sphere map and
 * projects its points back onto the sphere. It makes the GPU model on the first call and only
 * replaces the vertices afterwards, which works because the vertex count and the indices never
 * change. `add_item` uses the eye and visibility that the last `update` left.
 */
#include "race/scene/light/reflection_discs.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/maths/numeric.h"
#include "race/scene/common/effect_model.h"

namespace trov::race {
namespace {

using Orientation = ReflectionDiscMesh::Orientation;

constexpr std::uint32_t kSegments = 10;
/// A centre, an inner ring and an outer ring.
constexpr std::uint32_t kDiscVertices = 1 + 2 * kSegments;

/// Clear, and spread round the unit sphere so that the model's bounds hold every later disc.
std::vector<scene::Vertex> blank_vertices() {
    std::vector<scene::Vertex> vertices(ReflectionDisc::kMost * kDiscVertices, {.colour = 0});
    for (std::size_t j = 0; j < vertices.size(); ++j) {
        // Vertices 0 to 2 lie at +1 on x, y and z, 3 to 5 at -1, and so on in turn.
        vertices[j].position[j % 3] = j / 3 % 2 == 0 ? 1 : -1;
    }
    return vertices;
}

// Each segment is one triangle from the centre to the inner ring and two between the rings: 9
// indices, so 90 for a disc. The remainder joins the last segment to the first.
std::vector<std::uint32_t> disc_indices() {
    std::vector<std::uint32_t> indices;
    for (std::uint32_t disc = 0; disc < ReflectionDisc::kMost; ++disc) {
        const std::uint32_t centre = disc * kDiscVertices;
        for (std::uint32_t i = 0; i < kSegments; ++i) {
            const std::uint32_t a = centre + 1 + i;
            const std::uint32_t b = centre + 1 + (i + 1) % kSegments;
            indices.insert(indices.end(),
                           {centre, a, b, a, a + kSegments, b + kSegments, a, b + kSegments, b});
        }
    }
    return indices;
}

scene::Vertex sphere_map_vertex(Vec2 point, const Orientation& rows, std::uint32_t colour) {
    // A large disc can reach over the map's rim, where the arcsine has no value.
    const float r = std::min(length(point), 0.9999f);
    const float angle = 2 * std::asin(r);
    // 2 is the limit of the quotient as r goes to zero.
    const float s = r > 0.000001f ? std::sin(angle) / r : 2;
    const Vec3 dir =
        normalize(rows[0] * (point.x * s) + rows[1] * (point.y * s) + rows[2] * std::cos(angle));
    return {scene::to_array(dir), scene::to_array(-dir), {}, colour};
}

/// False when the disc does not show.
bool place_disc(std::span<scene::Vertex> out, const ReflectionDisc& disc, Vec3 eye,
                const Orientation& rows) {
    const float distance = length(disc.pos - eye);
    if (distance < 0.001f || disc.radius <= 0) {
        return false;
    }
    const Vec3 dir = (disc.pos - eye) / distance;
    // The lamp's direction in the map's axes plus the map's own axis; the x and y of this sum,
    // normalized, are the lamp's place in the map.
    const Vec3 half_way{dot(rows[0], dir), dot(rows[1], dir), dot(rows[2], dir) + 1};
    // Straight opposite the map's axis the sum vanishes, and no single point of the map stands for
    // that direction.
    if (length(half_way) < 0.0001f) {
        return false;
    }
    const Vec2 centre = Vec2{half_way.x, half_way.y} / length(half_way);
    const Vec3 rgb = render::xyz(disc.color);
    const float alpha = std::clamp(disc.color[3] * disc.intensity, 0.0f, 1.0f);
    out[0] = sphere_map_vertex(centre, rows, pack_colour(rgb, alpha));
    for (std::uint32_t i = 0; i < kSegments; ++i) {
        const float angle = kPi / 2 - static_cast<float>(i) * 2 * kPi / kSegments;
        // The size falls with distance: radius 2 at distance 20 spans 0.1 of the map.
        const Vec2 spoke = Vec2{std::cos(angle), std::sin(angle)} * (disc.radius / distance);
        out[1 + i] = sphere_map_vertex(centre + spoke / 2, rows, pack_colour(rgb, alpha * 0.5f));
        out[1 + kSegments + i] = sphere_map_vertex(centre + spoke, rows, pack_colour(rgb, 0));
    }
    return alpha > 0;
}

}  // namespace

void ReflectionDiscMesh::update(render::GpuContext& context,
                                const std::vector<ReflectionDisc>& discs, Vec3 from,
                                const Orientation& orientation) {
    eye = from;
    visible = false;
    vertices = blank_vertices();
    for (std::size_t k = 0; k < std::min(discs.size(), ReflectionDisc::kMost); ++k) {
        const auto out = std::span(vertices).subspan(k * kDiscVertices, kDiscVertices);
        // `place_disc` has to come first, or the short circuit would skip writing the discs after
        // the first visible one.
        visible = place_disc(out, discs[k], eye, orientation) || visible;
    }
    if (model) {
        model->update_vertices(vertices);
        return;
    }
    model = std::make_unique<render::GpuModel>(
        context, single_mesh_model("reflection_discs", vertices, disc_indices(),
                                   kEffectFlags | scene::kAlphaBlend));
}

void ReflectionDiscMesh::add_item(std::vector<render::DrawItem>& items) const {
    if (model && visible) {
        items.push_back({.model = model.get(), .matrix = render::translate(eye)});
    }
}

}  // namespace trov::race
