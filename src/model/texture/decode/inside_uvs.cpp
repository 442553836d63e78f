/*
 * Records how the primitives of a mesh use the 0 to 1 range of their textures. The coordinates of
 * a primitive, from one or both shapes of its vertices, are reduced to one extent per axis, and an
 * axis that stays in range gets its clamp flag. When textures are given, the texel lines on both
 * sides of an extent's inner edge are compared. A sharp change there is taken as the border of
 * another cell, and the extent is then stored as the primitive's region.
 */
#include "model/texture/decode/inside_uvs.h"

#include <algorithm>
#include <cmath>

#include "core/color/rgba.h"
#include "core/maths/numeric.h"

namespace trov::zvm1 {
namespace {

// In texture coordinates: 1.00005 still counts as inside, and a low end of 0.00005 does not count
// as an inner edge.
constexpr float kSlack = 0.0001f;
/// The mean difference per texel, over all four channels, from which two lines are unrelated.
constexpr int kEdgeContrast = 24;

/// The coordinates in use along one axis.
struct Extent {
    float low = 1;
    float high = 0;
    bool empty = true;

    void add(float value) {
        low = empty ? value : std::min(low, value);
        high = empty ? value : std::max(high, value);
        empty = false;
    }

    bool inside() const { return low >= -kSlack && high <= 1 + kSlack; }
    // An inner edge needs an extent of some width: 0.25 to 1 has a low edge but no high one, and a
    // single value has neither.
    bool has_low_edge() const { return inside() && high > low && low > kSlack; }
    bool has_high_edge() const { return inside() && high > low && high < 1 - kSlack; }
};

using Extents = std::array<Extent, 2>;

Extents uv_extents(const scene::Mesh& mesh, const scene::Primitive& primitive,
                   const std::vector<scene::Vertex>* second) {
    Extents extents;
    const auto add = [&](const std::vector<scene::Vertex>& vertices, std::uint32_t index) {
        // Checked against each list on its own, since the second shape may hold fewer vertices.
        if (index < vertices.size()) {
            extents[0].add(vertices[index].uv[0]);
            extents[1].add(vertices[index].uv[1]);
        }
    };
    const std::size_t end =
        std::min(std::size_t{primitive.first} + primitive.count, mesh.indices.size());
    for (std::size_t i = primitive.first; i < end; ++i) {
        add(mesh.vertices, mesh.indices[i]);
        if (second) {
            add(*second, mesh.indices[i]);
        }
    }
    return extents;
}

int difference(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int c = 0; c < 4; ++c) {
        sum += std::abs(rgba_channel(a, c) - rgba_channel(b, c));
    }
    return sum;
}

/// Whether the texture changes sharply across an edge that lies on a texel boundary.
bool edge_differs(const scene::Texture& texture, int axis, float edge, bool high,
                  const Extent& span) {
    const std::vector<std::uint32_t>& pixels = texture.texels.pixels();
    if (pixels.empty() || pixels.size() != std::size_t{texture.width} * texture.height) {
        return false;
    }
    const int along = static_cast<int>(axis == 0 ? texture.width : texture.height);
    const int across = static_cast<int>(axis == 0 ? texture.height : texture.width);
    const float at = edge * along;
    // The edge must lie within a sixteenth of a texel of a boundary. In 64 texels, 0.25 falls on
    // 16 and passes, while 0.26 falls on 16.64 and does not.
    if (std::abs(at - std::round(at)) > 0.0625f) {
        return false;
    }
    const float line = high ? std::ceil(at - 0.001f) - 1 : std::floor(at + 0.001f);
    const int inside = std::clamp(saturate_cast(line), 0, along - 1);
    const int outside = high ? inside + 1 : inside - 1;
    if (outside < 0 || outside >= along) {
        return false;
    }
    int first = 0;
    int last = across - 1;
    // Only the stretch in use is compared: 0.25 to 0.5 of 64 texels is 16 to 31. A span that
    // leaves the texture compares the whole line.
    if (span.low >= 0 && span.high <= 1) {
        first = std::min(saturate_cast(span.low * across), last);
        last = std::clamp(saturate_cast(std::ceil(span.high * across)) - 1, first, last);
    }
    const auto texel = [&](std::size_t on_line, std::size_t position) {
        // A row is as long as the texture is wide, which is `along` on axis 0 and `across` on axis
        // 1.
        return axis == 0 ? pixels[position * along + on_line] : pixels[on_line * across + position];
    };
    int sum = 0;
    for (int position = first; position <= last; ++position) {
        sum += difference(texel(inside, position), texel(outside, position));
    }
    return sum > kEdgeContrast * (last - first + 1);
}

bool borders_other_cell(const scene::Texture& texture, const Extents& extents, int axis) {
    const Extent& own = extents[axis];
    const Extent& span = extents[1 - axis];
    return (own.has_low_edge() && edge_differs(texture, axis, own.low, false, span)) ||
           (own.has_high_edge() && edge_differs(texture, axis, own.high, true, span));
}

void set_uv_region(scene::Primitive& primitive, const Extents& extents) {
    for (int axis = 0; axis < 2; ++axis) {
        // An axis without an inner edge keeps the region values it had. The low end goes to `axis`
        // and the high end to `axis + 2`, cut to 0 to 1 because the slack lets extents reach
        // slightly past it.
        if (extents[axis].has_low_edge() || extents[axis].has_high_edge()) {
            primitive.uv_region[axis] = std::max(extents[axis].low, 0.0f);
            primitive.uv_region[axis + 2] = std::min(extents[axis].high, 1.0f);
        }
    }
}

}  // namespace

int mark_inside_uvs(scene::Mesh& mesh, const std::vector<scene::Vertex>* second,
                    const std::vector<scene::Texture>* textures) {
    int changed = 0;
    for (scene::Primitive& primitive : mesh.primitives) {
        if (primitive.texture < 0 || primitive.environment.kind != 0 ||
            primitive.has(scene::kEnvironmentMap) || primitive.count == 0) {
            continue;
        }
        const Extents extents = uv_extents(mesh, primitive, second);
        const std::uint32_t before = primitive.flags;
        // Flags are only added here, so a primitive that already has them is not counted, and one
        // that gains both counts once.
        primitive.flags |= extents[0].inside() ? scene::kClampU : 0;
        primitive.flags |= extents[1].inside() ? scene::kClampV : 0;
        changed += primitive.flags != before;
        if (textures && static_cast<std::size_t>(primitive.texture) < textures->size()) {
            const scene::Texture& texture = (*textures)[primitive.texture];
            // A sharp border on one axis is enough to store the region on both.
            if (borders_other_cell(texture, extents, 0) ||
                borders_other_cell(texture, extents, 1)) {
                set_uv_region(primitive, extents);
            }
        }
    }
    return changed;
}

}  // namespace trov::zvm1
