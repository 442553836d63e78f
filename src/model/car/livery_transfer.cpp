/*
 * Carries the livery painted on a car's finest body level over to the textures of its coarser
 * levels. The painted triangles go into a spatial grid; then each stock texture gets a canvas of
 * twice its size, and for every canvas texel that a coarse triangle covers, the nearest painted
 * point supplies colour and coverage. A canvas that caught any paint is blended over the enlarged
 * stock picture and replaces it. Texture coordinates are fractions of the picture, so the meshes
 * need no change.
 */
#include "model/car/livery_transfer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>

#include "core/color/rgba.h"
#include "core/maths/numeric.h"
#include "model/car/mesh_names.h"
#include "model/scene/assembly.h"
#include "model/scene/transform.h"
#include "model/scene/triangles.h"

namespace trov::livery_transfer {
namespace {

using namespace scene;

/// The side of a grid cell, and how far apart two levels' surfaces may lie.
constexpr float kReach = 0.06f;
// The square of `kReach`, for comparing with squared distances; the two must change together.
constexpr float kReachSquared = 0.0036f;
// The cosine of 60 degrees: surfaces whose normals differ by more do not match. This keeps paint
// from crossing to the far side of a thin panel.
constexpr float kLeastAlignment = 0.5f;
constexpr double kMostCellsPerTriangle = 1 << 20;

// `texture` points into the model's texture list, which must not be resized while faces are in
// use.
struct Face {
    TriangleCorners corners;
    Vec3 normal;
    std::array<Vec2, 3> uvs;
    const Texture* texture = nullptr;
};

std::vector<Face> faces_of(const Mesh& mesh, const Primitive& primitive, const Texture* texture) {
    std::vector<Face> faces;
    for (const TriangleIndices& triangle : triangles_of(mesh, primitive)) {
        Face face{placed_corners_of(mesh, triangle), {}, {}, texture};
        Vec3 shading_normal;
        for (int i = 0; i < 3; ++i) {
            const Vertex& vertex = mesh.vertices[triangle[i]];
            shading_normal += to_vec(vertex.normal);
            face.uvs[i] = {vertex.uv[0], vertex.uv[1]};
        }
        // The order of the corners may give a normal that points inward, so it is flipped to agree
        // with the vertex normals. Triangles with next to no area have no usable direction and are
        // dropped.
        const Vec3 normal = area_normal(face.corners);
        if (is_finite(normal) && length(normal) >= 1e-9f) {
            face.normal = normalize(dot(normal, shading_normal) < 0 ? -normal : normal);
            faces.push_back(face);
        }
    }
    return faces;
}

bool has_all_texels(const Texture& texture) {
    const std::size_t count = std::size_t{texture.width} * texture.height;
    return count != 0 && texture.texels.pixels().size() == count;
}

// The mask must match the texels in number because one index is used for both.
bool is_livery(const Texture& texture) {
    return has_all_texels(texture) && texture.livery_mask &&
           texture.livery_mask->size() == texture.texels.pixels().size();
}

/// A bilinear sample between texel centres; the edges repeat.
class Tap {
public:
    Tap(const Texture& texture, Vec2 at) {
        const auto within = [](float value, std::uint32_t size) {
            // A NaN also ends up at 0, as it is not above 0.
            return value > 0 ? std::min(value, size - 1.0f) : 0;
        };
        at = {within(at.x, texture.width), within(at.y, texture.height)};
        const auto x = static_cast<std::size_t>(at.x);
        const auto y = static_cast<std::size_t>(at.y);
        // In a picture 4 wide, x = 1.25 mixes texel 1 with a quarter of texel 2. An x of 5 is held
        // at 3, where `right_` is 0 and the texel is mixed with itself.
        share_ = {at.x - x, at.y - y};
        first_ = y * texture.width + x;
        right_ = x + 1 < texture.width ? 1 : 0;
        down_ = y + 1 < texture.height ? texture.width : 0;
    }

    // Blends along the row first and then between the two rows. A tap holds just indices and
    // shares, so the same one can read the colours and the mask.
    template <typename ValueAt>
    std::uint8_t sample(ValueAt value_at) const {
        const auto row = [&](std::size_t i) {
            return mix(value_at(i), value_at(i + right_), share_.x);
        };
        return round_channel(mix(row(first_), row(first_ + down_), share_.y));
    }

    std::uint32_t colour(const Texture& texture) const {
        const auto channel = [&](int c) {
            return sample(
                [&](std::size_t i) { return rgba_channel(texture.texels.pixels()[i], c); });
        };
        return pack_rgba(channel(0), channel(1), channel(2));
    }

private:
    Vec2 share_;
    std::size_t first_ = 0;
    std::size_t right_ = 0;
    std::size_t down_ = 0;
};

/// The painted triangles of the livery model, by the grid cells that they come near.
class PaintedSurface {
public:
    struct Spot {
        const Texture* texture;
        Tap tap;
    };

    explicit PaintedSurface(const Model& model) {
        for (const Mesh& mesh : model.meshes) {
            // Wheel parts are left out here and among the target's faces, so body paint cannot
            // land on them.
            if (mesh.lod == 0 && !car_mesh::is_wheel_part(mesh)) {
                add_mesh(model, mesh);
            }
        }
    }

    bool empty() const { return faces_.empty(); }

    /// The nearest point on a triangle that faces about the same way.
    std::optional<Spot> nearest(Vec3 point, Vec3 normal) const {
        // One cell is enough: each triangle is listed in the cells within `kReach` of its bounding
        // box, so any triangle close enough to match is in the point's own cell.
        const auto cell = cells_.find(key_of(cell_of(point)));
        if (cell == cells_.end()) {
            return std::nullopt;
        }
        const Face* best = nullptr;
        Vec3 best_weights;
        // Starting at the limit means that a triangle at 0.06 or farther is not accepted.
        float best_distance = kReachSquared;
        for (const std::uint32_t index : cell->second) {
            const Face& face = faces_[index];
            if (dot(face.normal, normal) < kLeastAlignment) {
                continue;
            }
            const Vec3 weights = closest_weights(face.corners, point);
            const Vec3 gap = point_at(face.corners, weights) - point;
            if (dot(gap, gap) < best_distance) {
                best = &face;
                best_weights = weights;
                best_distance = dot(gap, gap);
            }
        }
        return best ? std::optional(spot_on(*best, best_weights)) : std::nullopt;
    }

private:
    using Cell = std::array<std::int64_t, 3>;

    static Cell cell_of(Vec3 p) {
        // Rounding down keeps the cells on both sides of 0 apart: 0.13 falls in cell 2 and -0.01
        // in cell -1.
        const auto along = [](float v) { return saturate_cast(std::floor(v / kReach)); };
        return {along(p.x), along(p.y), along(p.z)};
    }

    static std::uint64_t key_of(const Cell& cell) {
        constexpr std::int64_t kMask = 0x1FFFFF;
        // Each axis keeps its low 21 bits, so cells 2097152 apart share a key. That adds
        // candidates but no false matches, because the distance is still tested.
        return (cell[0] & kMask) << 42 | (cell[1] & kMask) << 21 | (cell[2] & kMask);
    }

    static Spot spot_on(const Face& face, Vec3 weights) {
        const Vec2 uv = face.uvs[0] * weights.x + face.uvs[1] * weights.y + face.uvs[2] * weights.z;
        const Texture& texture = *face.texture;
        // Texel centres lie at halves: u = 0.5 in a picture 4 wide gives 1.5, midway between
        // texels 1 and 2.
        return {&texture,
                Tap(texture, {uv.x * texture.width - 0.5f, uv.y * texture.height - 0.5f})};
    }

    void add_mesh(const Model& model, const Mesh& mesh) {
        for (const Primitive& primitive : mesh.primitives) {
            const Texture* texture = texture_of(model, primitive);
            if (texture && is_livery(*texture)) {
                for (const Face& face : faces_of(mesh, primitive, texture)) {
                    add_face(face);
                }
            }
        }
    }

    void add_face(const Face& face) {
        const auto& [a, b, c] = face.corners;
        const Vec3 margin{kReach, kReach, kReach};
        const Cell low = cell_of(min_each(a, min_each(b, c)) - margin);
        const Cell high = cell_of(max_each(a, max_each(b, c)) + margin);
        // Adding 1.0 makes these doubles, so the product below cannot overflow an integer.
        const auto span = [&](int axis) { return high[axis] - low[axis] + 1.0; };
        // A huge triangle would fill the grid with entries, so it is left out and its paint is not
        // carried over.
        if (span(0) * span(1) * span(2) > kMostCellsPerTriangle) {
            return;
        }
        for (std::int64_t x = low[0]; x <= high[0]; ++x) {
            for (std::int64_t y = low[1]; y <= high[1]; ++y) {
                for (std::int64_t z = low[2]; z <= high[2]; ++z) {
                    // The face is added after the loop, so the present size is the index it will
                    // get.
                    cells_[key_of({x, y, z})].push_back(faces_.size());
                }
            }
        }
        faces_.push_back(face);
    }

    std::vector<Face> faces_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
};

/// What the livery shows at each texel of one texture, at twice its size.
class Canvas {
public:
    explicit Canvas(const Texture& texture)
        : width_(2 * texture.width),
          height_(2 * texture.height),
          colours_(std::size_t{width_} * height_),
          mask_(colours_.size()) {}

    // Needs a picture with at least one texel, which the choice of faces ensures.
    bool painted() const { return std::ranges::max(mask_) != 0; }

    void bake(const Face& face, const PaintedSurface& surface) {
        const Vec2 size{static_cast<float>(width_), static_cast<float>(height_)};
        const Vec2 a = mul_each(face.uvs[0], size);
        const Vec2 b = mul_each(face.uvs[1], size);
        const Vec2 c = mul_each(face.uvs[2], size);
        // Twice the signed area of the triangle in canvas texels. Dividing by it with its sign
        // kept makes the weights positive inside for either winding.
        const float area = cross(b - a, c - a);
        if (!std::isfinite(area) || std::abs(area) < 1e-6f) {
            return;
        }
        // About one texel beyond the edges, so that filtering finds no stock paint at the seams.
        const float slack = -1 / std::sqrt(std::abs(area));
        const auto [left, right] = covered({a.x, b.x, c.x}, width_);
        const auto [top, bottom] = covered({a.y, b.y, c.y}, height_);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                // The centre of the texel. For corners 0 0, 4 0 and 0 4 the area is 16, and the
                // point 1 1 gets weights 0.5, 0.25 and 0.25.
                const Vec2 p{x + 0.5f, y + 0.5f};
                const Vec3 weights =
                    Vec3{cross(b - p, c - p), cross(c - p, a - p), cross(a - p, b - p)} / area;
                if (std::min({weights.x, weights.y, weights.z}) >= slack) {
                    take(std::size_t{width_} * y + x,
                         surface.nearest(point_at(face.corners, weights), face.normal));
                }
            }
        }
    }

    void compose_onto(Texture& texture) {
        for (std::uint32_t y = 0; y < height_; ++y) {
            for (std::uint32_t x = 0; x < width_; ++x) {
                const std::size_t i = std::size_t{width_} * y + x;
                // The stock picture is still read here, so its size and texels may not be replaced
                // until the loops are done.
                colours_[i] = over(colours_[i], mask_[i], enlarged_texel(texture, x, y));
            }
        }
        texture.width = width_;
        texture.height = height_;
        // The colours and the mask are moved out, so a canvas can be composed just once.
        texture.texels = Texels(std::move(colours_));
        texture.no_mips = false;
        texture.nearest = false;
        // With a mask the texture no longer counts as unpainted, so applying a livery again passes
        // it over.
        texture.livery_mask = std::make_shared<const std::vector<std::uint8_t>>(std::move(mask_));
    }

private:
    static std::pair<int, int> covered(const Float3& values, std::uint32_t size) {
        const auto [low, high] = std::ranges::minmax(values);
        // A triangle wholly outside the picture gives a low end above the high one, and the loops
        // do nothing.
        return {std::max(saturate_cast(std::floor(low)), 0),
                std::min(saturate_cast(std::ceil(high)), static_cast<int>(size) - 1)};
    }

    static std::uint32_t enlarged_texel(const Texture& texture, std::uint32_t x, std::uint32_t y) {
        const std::uint32_t own =
            texture.texels.pixels()[std::size_t{texture.width} * (y / 2) + x / 2];
        // Canvas texel 3 lies at 1.25 in the old picture. Alpha is copied from the old texel
        // unblended, and a picture with `nearest` set is just doubled.
        const Tap tap(texture, {(x + 0.5f) * 0.5f - 0.5f, (y + 0.5f) * 0.5f - 0.5f});
        return texture.nearest ? own : with_alpha(tap.colour(texture), rgba_alpha(own));
    }

    static std::uint32_t over(std::uint32_t top, int cover, std::uint32_t old) {
        const auto channel = [&](int c) {
            // Adding 127 rounds to the nearest value. A cover of 51 is a fifth: 200 over 100 gives
            // 120. A cover of 0 returns the old channel unchanged.
            return (rgba_channel(top, c) * cover + rgba_channel(old, c) * (255 - cover) + 127) /
                   255;
        };
        return pack_rgba(channel(0), channel(1), channel(2), rgba_alpha(old));
    }

    void take(std::size_t texel, const std::optional<PaintedSurface::Spot>& spot) {
        if (!spot) {
            return;
        }
        const std::vector<std::uint8_t>& mask = *spot->texture->livery_mask;
        const std::uint8_t cover = spot->tap.sample([&](std::size_t i) { return mask[i]; });
        // Where triangles overlap in the texture, the strongest cover wins and a tie keeps the
        // first. The colour is stored unblended, because the cover is applied when composing.
        if (cover > mask_[texel]) {
            mask_[texel] = cover;
            colours_[texel] = spot->tap.colour(*spot->texture);
        }
    }

    std::uint32_t width_;
    std::uint32_t height_;
    std::vector<std::uint32_t> colours_;
    std::vector<std::uint8_t> mask_;
};

/// The triangles of the coarser levels that still show the stock paint, by texture.
std::map<std::int32_t, std::vector<Face>> unpainted_faces(const Model& target) {
    // Grouping by texture lets one canvas collect the paint from all the meshes that share a
    // picture, which is then enlarged once.
    std::map<std::int32_t, std::vector<Face>> by_texture;
    for (const Mesh& mesh : target.meshes) {
        if (mesh.lod < 1 || car_mesh::is_wheel_part(mesh)) {
            continue;
        }
        for (const Primitive& primitive : mesh.primitives) {
            const Texture* texture = texture_of(target, primitive);
            if (texture && !texture->livery_mask && has_all_texels(*texture)) {
                std::ranges::copy(faces_of(mesh, primitive, texture),
                                  std::back_inserter(by_texture[primitive.texture]));
            }
        }
    }
    return by_texture;
}

}  // namespace

std::size_t apply(Model& target, const Model& livery_model) {
    const PaintedSurface surface(livery_model);
    // Without painted triangles the target is left untouched.
    if (surface.empty()) {
        return 0;
    }
    std::size_t composed = 0;
    for (const auto& [index, faces] : unpainted_faces(target)) {
        Canvas canvas(target.textures[index]);
        for (const Face& face : faces) {
            canvas.bake(face, surface);
        }
        // A texture that no paint reached keeps its size and settings, and is not counted.
        if (canvas.painted()) {
            canvas.compose_onto(target.textures[index]);
            ++composed;
        }
    }
    return composed;
}

}  // namespace trov::livery_transfer
