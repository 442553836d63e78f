/*
 * Finds where on the wheel's plane each texel of a rim texture shows, as a radius in texels and a
 * unit direction from the axle. Triangles are gathered by texture, their areas give one
 * texels-per-length scale, and PlaceMap then paints each of them over a grid with one cell per
 * texel. A cell keeps the triangle nearest to its centre and is ruled out when triangles put it in
 * clearly different places. Cells may be read only after the last triangle has been added, since a
 * later one can still rule out an earlier answer.
 */
#include "model/car/wheel/rim_places.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/maths/numeric.h"
#include "model/scene/assembly.h"
#include "model/scene/triangles.h"

namespace trov {
namespace {

/// Twice the area, in texels, below which a triangle shows a single colour.
constexpr double kLeastTexelArea = 0.01;
// How far apart, in texels, two triangles may put the same texel and still count as agreeing.
constexpr double kSamePlaceTexels = 1.5;

/// A vertex in the wheel's plane and on the texture, in texels.
struct Corner {
    double y, z, u, v;
};

using Triangle = std::array<Corner, 3>;

/// Both are twice the signed area.
double wheel_area(const Triangle& t) {
    // Only y and z count, so a face that runs parallel to the axle has no area here, however large
    // it is.
    return (t[1].y - t[0].y) * (t[2].z - t[0].z) - (t[2].y - t[0].y) * (t[1].z - t[0].z);
}

// The sign follows the winding on the texture. The offer method divides one such area by another,
// which cancels it, so mirrored mappings work too.
double texel_area(const Corner& a, const Corner& b, const Corner& c) {
    return (b.u - a.u) * (c.v - a.v) - (c.u - a.u) * (b.v - a.v);
}

// The key is the texture's index. Primitives without a texture and reflections are left out, as
// their coordinates tie no texel to a spot on the wheel.
std::map<std::int32_t, std::vector<Triangle>> lit_corners(const scene::Model& model) {
    std::map<std::int32_t, std::vector<Triangle>> by_texture;
    for (const scene::Mesh& mesh : model.meshes) {
        for (const scene::Primitive& primitive : mesh.primitives) {
            const scene::Texture* texture = scene::texture_of(model, primitive);
            if (!texture || primitive.has(scene::kEnvironmentMap)) {
                continue;
            }
            // Scaling by the picture's size here lets all later areas and distances be in texels.
            const auto corner = [&](std::uint32_t index) {
                const scene::Vertex& vertex = mesh.vertices[index];
                return Corner{vertex.position[1], vertex.position[2],
                              double{vertex.uv[0]} * texture->width,
                              double{vertex.uv[1]} * texture->height};
            };
            std::vector<Triangle>& triangles = by_texture[primitive.texture];
            for (const auto& [a, b, c] : scene::triangles_of(mesh, primitive)) {
                triangles.push_back({corner(a), corner(b), corner(c)});
            }
        }
    }
    return by_texture;
}

/// Texels per unit of length on the wheel; 0 when nothing tells.
double texel_scale(const std::vector<Triangle>& triangles) {
    // Areas are summed before dividing, so large triangles weigh more than small ones. The root
    // turns a ratio of areas into one of lengths: 400 on the texture over 4 on the wheel gives 10
    // texels per unit.
    double on_texture = 0;
    double on_wheel = 0;
    for (const Triangle& t : triangles) {
        const double texels = std::abs(texel_area(t[0], t[1], t[2]));
        if (wheel_area(t) != 0 && texels >= kLeastTexelArea) {
            on_texture += texels;
            on_wheel += std::abs(wheel_area(t));
        }
    }
    return on_wheel > 0 ? std::sqrt(on_texture / on_wheel) : 0;
}

class PlaceMap {
public:
    PlaceMap(std::uint32_t width, std::uint32_t height, double scale)
        : width_(width), height_(height), scale_(scale), cells_(std::size_t{width} * height) {}

    // A triangle with next to no texel area spreads one colour over its whole surface, so the
    // texels it samples have no single place. One whose area is not finite is skipped.
    void add(const Triangle& t) {
        const double area = texel_area(t[0], t[1], t[2]);
        if (std::abs(area) < kLeastTexelArea) {
            std::ranges::for_each(t, [&](const Corner& corner) { rule_out_around(corner); });
        } else if (std::isfinite(area)) {
            const auto [left, right] = widened({t[0].u, t[1].u, t[2].u}, width_);
            const auto [top, bottom] = widened({t[0].v, t[1].v, t[2].v}, height_);
            for (int row = top; row <= bottom; ++row) {
                for (int column = left; column <= right; ++column) {
                    offer(t, area, column, row);
                }
            }
        }
    }

    // A cell that no triangle came near still has an infinite distance, and it gets the default
    // place with radius -1, as does a ruled out one. A texel exactly on the axle has no direction,
    // so it keeps the default one and the division by zero is avoided.
    RimTexelPlaces::Place place(std::size_t index) const {
        const Cell& cell = cells_[index];
        const double reach = std::sqrt(cell.y * cell.y + cell.z * cell.z);
        const auto radius = static_cast<float>(scale_ * reach);
        if (!std::isfinite(cell.distance) || cell.ruled_out || !std::isfinite(radius)) {
            return {};
        }
        return reach > 0 ? RimTexelPlaces::Place{radius, static_cast<float>(cell.y / reach),
                                                 static_cast<float>(cell.z / reach)}
                         : RimTexelPlaces::Place{radius};
    }

private:
    struct Cell {
        double distance = std::numeric_limits<double>::infinity();  ///< To the nearest triangle.
        double y = 0;
        double z = 0;
        bool ruled_out = false;  ///< It shows in several places.
    };

    // The margin of one texel matches the reach of offer. Values from 3.2 to 5.1 give 2 to 7, cut
    // to the picture. A triangle wholly outside the picture gives a first index above the last, so
    // the loops do not run.
    static std::pair<int, int> widened(const std::array<double, 3>& values, int size) {
        const auto [low, high] = std::ranges::minmax(values);
        return {std::max(saturate_cast(std::floor(low - 1)), 0),
                std::min(saturate_cast(std::ceil(high + 1)), size - 1)};
    }

    Cell& cell_at(std::size_t column, std::size_t row) { return cells_[row * width_ + column]; }

    /// The four texels that filtering mixes for a corner.
    void rule_out_around(const Corner& corner) {
        // Texel centres lie at halves, hence the shift: u = 3.2 gives column 2, and the pair 2 and
        // 3 has its centres at 2.5 and 3.5, on either side of u.
        const double left = std::floor(corner.u - 0.5);
        const double top = std::floor(corner.v - 0.5);
        for (const double row : {top, top + 1}) {
            for (const double column : {left, left + 1}) {
                if (column >= 0 && column < width_ && row >= 0 && row < height_) {
                    cell_at(column, row).ruled_out = true;
                }
            }
        }
    }

    // The weights are barycentric, and a negative one means that the centre lies beyond that edge.
    // Its triangle's area over the edge's length is then the distance: for corners (2,0), (6,0),
    // (2,4) and centre (1.5,1.5) the weight is -2/16, and 0.125 * 16 / 4 is half a texel. Beyond
    // an edge the same weights extend the triangle's plane, so the place stays continuous.
    void offer(const Triangle& t, double area, int column, int row) {
        const Corner centre{0, 0, column + 0.5, row + 0.5};
        Cell found{.distance = 0};
        for (int k = 0; k < 3; ++k) {
            const Corner& a = t[(k + 1) % 3];
            const Corner& b = t[(k + 2) % 3];
            const double weight = texel_area(centre, a, b) / area;
            if (weight < 0) {
                const double outside = -weight * std::abs(area) / std::hypot(b.u - a.u, b.v - a.v);
                found.distance = std::max(found.distance, outside);
            }
            found.y += weight * t[k].y;
            found.z += weight * t[k].z;
        }
        Cell& cell = cell_at(column, row);
        // Two triangles that both cover the centre must agree on the place. The first one's place
        // is kept, and a ruled out cell stays so.
        if (found.distance == 0 && cell.distance == 0) {
            const double apart = scale_ * std::hypot(found.y - cell.y, found.z - cell.z);
            cell.ruled_out |= apart > kSamePlaceTexels;
        } else if (found.distance <= 1 && found.distance < cell.distance) {
            // A near miss of up to one texel is accepted because filtering blends edge texels into
            // the triangle. A covering triangle, at distance 0, replaces it, and the ruled out
            // mark is carried over.
            cell = {found.distance, found.y, found.z, cell.ruled_out};
        }
    }

    int width_;
    int height_;
    double scale_;
    std::vector<Cell> cells_;
};

RimTexelPlaces places_from_corners(std::uint32_t width, std::uint32_t height,
                                   const std::vector<Triangle>& triangles) {
    RimTexelPlaces result{width, height, {}};
    result.places.resize(std::size_t{width} * height);
    const double scale = texel_scale(triangles);
    // Written this way round so that NaN also ends here. The places are already sized, so the
    // caller gets a full grid of texels without a place.
    if (!(scale > 0)) {
        return result;
    }
    PlaceMap map(width, height, scale);
    for (const Triangle& triangle : triangles) {
        map.add(triangle);
    }
    for (std::size_t i = 0; i < result.places.size(); ++i) {
        result.places[i] = map.place(i);
    }
    return result;
}

}  // namespace

RimTexelPlaces rim_texel_places(const scene::Model& model, std::int32_t texture) {
    if (texture < 0 || texture >= std::ssize(model.textures)) {
        return {};
    }
    const scene::Texture& picture = model.textures[texture];
    // The lookup makes an empty list for a texture that no triangle shows, which leads to a full
    // grid without places instead of an empty result.
    return places_from_corners(picture.width, picture.height, lit_corners(model)[texture]);
}

std::map<std::int32_t, std::size_t> rim_texture_use(const scene::Model& model) {
    std::map<std::int32_t, std::size_t> use;
    for (const auto& [texture, triangles] : lit_corners(model)) {
        use[texture] = triangles.size();
    }
    return use;
}

}  // namespace trov
