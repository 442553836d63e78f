/*
 * Works out the driver's side from geometry alone, by adding up the area of small cabin triangles
 * that have no mirror image across the car's middle. body_triangles collects usable triangles in
 * model space; SeatSearch takes them all in its constructor, to record occupied grid cells and
 * bounds, and again one at a time in count. That order matters: count asks for mirrors and the
 * centre plane, which are right only once each vertex is in. result then weighs the two sides.
 */
#include "race/scene/car/driver_seat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "model/scene/transform.h"

namespace trov::race {
namespace {

/// Flags of what is not solid bodywork: depth-only, reflective and additive draws.
constexpr std::uint32_t kNotBodywork = scene::kDepthOnly | scene::kEnvironmentMap | scene::kAdd;
constexpr float kGrid = 0.02f;
// Shifts cells from -1048576 to 1048575 into 0..2097151, the 21 bits that each axis has in
// cell_key; cell -3 becomes 1048573.
constexpr std::int32_t kKeyBias = 0x100000;
constexpr float kThird = 1.0f / 3.0f;

using Triangle = std::array<Vec3, 3>;

bool is_body_mesh(const scene::Mesh& mesh) {
    return mesh.lod == 0 && !mesh.name.starts_with("wheel_") && !mesh.name.starts_with("node");
}

bool all_finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::vector<Triangle> body_triangles(const scene::Model& model) {
    std::vector<Triangle> triangles;
    for (const scene::Mesh& mesh : model.meshes) {
        if (!is_body_mesh(mesh)) {
            continue;
        }
        for (const scene::Primitive& primitive : mesh.primitives) {
            if (primitive.has(kNotBodywork)) {
                continue;
            }
            // Adding as size_t keeps a large first plus count from wrapping, and the clamp keeps
            // reads inside the index list. A trailing group of fewer than three indices is
            // dropped.
            const std::size_t end = std::min<std::size_t>(
                std::size_t{primitive.first} + primitive.count, mesh.indices.size());
            for (std::size_t at = primitive.first; at + 3 <= end; at += 3) {
                Triangle triangle;
                bool usable = true;
                for (std::size_t k = 0; k < 3 && usable; ++k) {
                    const std::uint32_t index = mesh.indices[at + k];
                    usable = index < mesh.vertices.size();
                    if (usable) {
                        triangle[k] = scene::transform_point(
                            mesh.transform, scene::to_vec(mesh.vertices[index].position));
                        usable = all_finite(triangle[k]);
                    }
                }
                if (usable) {
                    triangles.push_back(triangle);
                }
            }
        }
    }
    return triangles;
}

/// Cells far beyond any real body are held to a range that a cast and the key's offsets survive.
std::int32_t grid_cell(float value) {
    constexpr float kFarthestCell = 0x1p30f;
    return static_cast<std::int32_t>(std::clamp(value / kGrid, -kFarthestCell, kFarthestCell));
}

std::uint64_t cell_key(std::int32_t x, std::int32_t y, std::int32_t z) {
    const auto part = [](std::int32_t cell) {
        return std::uint64_t{static_cast<std::uint32_t>(cell + kKeyBias)};
    };
    return part(x) << 42 | part(y) << 21 | part(z);
}

struct Bounds {
    // Starts inside out, so the first point sets both corners.
    Vec3 low{INFINITY, INFINITY, INFINITY};
    Vec3 high{-INFINITY, -INFINITY, -INFINITY};

    void add(Vec3 p) {
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], p[axis]);
            high[axis] = std::max(high[axis], p[axis]);
        }
    }
    Vec3 size() const { return high - low; }
};

class SeatSearch {
public:
    explicit SeatSearch(const std::vector<Triangle>& triangles) {
        for (const Triangle& triangle : triangles) {
            for (const Vec3& p : triangle) {
                cells_.insert(cell_key(grid_cell(p.x), grid_cell(p.y), grid_cell(p.z)));
                bounds_.add(p);
            }
        }
        centre_ = (bounds_.low.x + bounds_.high.x) / 2;
    }

    bool plausible() const {
        const Vec3 size = bounds_.size();
        return size.x > 0.5f && size.x <= 20 && size.y > 0.3f && size.y <= 20 && size.z > 1.0f &&
               size.z <= 40;
    }

    void count(const Triangle& t) {
        const Vec3 size = bounds_.size();
        const float mx = (t[0].x + t[1].x + t[2].x) * kThird;
        const float my = (t[0].y + t[1].y + t[2].y) * kThird;
        const float mz = (t[0].z + t[1].z + t[2].z) * kThird;
        const float d = std::fabs(mx - centre_);
        // The box is relative to the body. For one 2 wide, 4.5 long and 1.4 high, centroids pass
        // from 0.08 to 0.68 off the middle, 1.35 to 3.6 from the low z end and over 0.7 up.
        const bool in_cabin =
            d > 0.08f && d < 0.34f * size.x && mz > bounds_.low.z + 0.3f * size.z &&
            mz < bounds_.low.z + 0.8f * size.z && my > bounds_.low.y + 0.5f * size.y;
        if (!in_cabin) {
            return;
        }
        const double area = static_cast<double>(length(cross(t[1] - t[0], t[2] - t[0]))) / 2;
        // Large panels are skipped, and so is a triangle with a mirror partner for each corner;
        // one corner without a partner is enough to count it. The negated test drops a NaN area
        // too.
        if (!(area < static_cast<double>(0.12f)) ||
            std::ranges::all_of(t, [&](Vec3 v) { return has_mirror(v); })) {
            return;
        }
        const double side = mx - centre_;
        Side& which = side <= 0 ? left_ : right_;
        which.area += area;
        which.moment += side * area;
    }

    DriverSeat result() const {
        const Side& big = left_.area >= right_.area ? left_ : right_;
        const double small = std::min(left_.area, right_.area);
        DriverSeat seat{.left_area = static_cast<float>(left_.area),
                        .right_area = static_cast<float>(right_.area)};
        // One side needs 0.2 of area and three times the other's. Left 0.6 against right 0.15
        // gives side -1, and a moment of -0.21 gives offset -0.35; against 0.25 it stays
        // undecided, though both areas are still reported.
        if (big.area >= 0.2 && 3 * small <= big.area) {
            seat.side = left_.area < right_.area ? 1 : -1;
            seat.offset = static_cast<float>(big.moment / big.area);
        }
        return seat;
    }

private:
    struct Side {
        double area = 0;
        double moment = 0;
    };

    // Reflects x in the centre plane and searches the 27 cells around the result. Without the
    // neighbours, two points a hair apart on either side of a cell border would not match.
    bool has_mirror(Vec3 v) const {
        const std::int32_t x = grid_cell(2 * centre_ - v.x);
        const std::int32_t y = grid_cell(v.y);
        const std::int32_t z = grid_cell(v.z);
        for (int i = -1; i <= 1; ++i) {
            for (int j = -1; j <= 1; ++j) {
                for (int k = -1; k <= 1; ++k) {
                    if (cells_.contains(cell_key(x + i, y + j, z + k))) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    std::unordered_set<std::uint64_t> cells_;
    Bounds bounds_;
    float centre_ = 0;
    Side left_;
    Side right_;
};

}  // namespace

DriverSeat find_driver_seat(const scene::Model& body) {
    const std::vector<Triangle> triangles = body_triangles(body);
    if (triangles.empty()) {
        return {};
    }
    SeatSearch search(triangles);
    // A size outside the expected range gives a default seat, with side 0.
    if (!search.plausible()) {
        return {};
    }
    for (const Triangle& triangle : triangles) {
        search.count(triangle);
    }
    return search.result();
}

}  // namespace trov::race
