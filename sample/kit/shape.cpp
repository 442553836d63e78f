/*
 * Builds triangle-strip geometry and reshapes it by value. The quad, box, loft, lathe and sweep
 * builders end in one skinning step, which joins neighbouring rows of points into strips and
 * derives normals from the points around each vertex; a polygon makes its single strip directly.
 * The editing methods go through one per-vertex copy, and moving, scaling and turning through one
 * matrix step. Winding and normals must agree, so code that mirrors or flips has to alter both.
 */
#include "sample/kit/shape.h"

#include <algorithm>

#include "core/maths/numeric.h"
#include "model/scene/transform.h"
#include "sample/kit/picture.h"

namespace trov::sample {
namespace {

using scene::to_array;
using scene::to_vec;
using scene::Vertex;
using Sections = std::vector<std::vector<Vec3>>;

/// A repeated first vertex draws nothing, and turns every later triangle round.
Shape with_winding_reversed(Shape shape) {
    // Every strip must hold a vertex, since its front is read. Strip triangles alternate in
    // winding, so A A B C D shifts each triangle of A B C D by one place.
    for (auto& strip : shape.strips) {
        strip.insert(strip.begin(), Vertex(strip.front()));
    }
    return shape;
}

/// The direction of a line of points at one of them, around the seam when the line is closed.
template <typename PointAt>
Vec3 tangent(PointAt point_at, std::size_t index, std::size_t count) {
    const std::size_t last = count - 1;
    // Only exact equality of the end points counts as closed. With five points where 0 equals 4,
    // index 0 takes its direction from points 3 and 1; on an open line it would use 0 and 1.
    const bool closed = count > 2 && point_at(0) == point_at(last);
    const std::size_t before = index > 0 ? index - 1 : (closed ? last - 1 : 0);
    const std::size_t after = index < last ? index + 1 : (closed ? 1 : last);
    // With points 1 and 2 equal, index 1 sees only the side before them and index 2 only the side
    // after, which is what makes a crease.
    return normalize(point_at(after) - point_at(before));
}

Vec3 normal_at(const Sections& sections, std::size_t row, std::size_t column) {
    const auto across_row = [&](std::size_t r) {
        return tangent([&](std::size_t c) { return sections[r][c]; }, column, sections[r].size());
    };
    Vec3 across = across_row(row);
    if (across == Vec3{}) {
        // The section is a single point, such as the tip of a cone.
        across = across_row(row > 0 ? row - 1 : 1);
    }
    const Vec3 up =
        tangent([&](std::size_t r) { return sections[r][column]; }, row, sections.size());
    return normalize(cross(across, up));
}

/// From 0 to 1.
std::vector<float> even_steps(std::size_t count) {
    // The count must be at least 2, as the divisor is one less; 5 gives 0, 0.25, 0.5, 0.75 and 1.
    std::vector<float> steps;
    for (std::size_t i = 0; i < count; ++i) {
        steps.push_back(static_cast<float>(i) / (count - 1));
    }
    return steps;
}

Shape skin(const Sections& sections, const std::vector<float>& v_of_section) {
    const std::vector<float> u_of_point = even_steps(sections.at(0).size());
    const auto vertex = [&](std::size_t row, std::size_t column) {
        return Vertex{to_array(sections[row].at(column)),
                      to_array(normal_at(sections, row, column)),
                      {u_of_point[column], v_of_section[row]}};
    };
    Shape shape;
    for (std::size_t row = 0; row + 1 < sections.size(); ++row) {
        auto& strip = shape.strips.emplace_back();
        for (std::size_t column = 0; column < u_of_point.size(); ++column) {
            // Upper point before lower gives upper left, lower left, upper right as the first
            // triangle, which is counter-clockwise from the front.
            strip.push_back(vertex(row + 1, column));
            strip.push_back(vertex(row, column));
        }
    }
    return shape;
}

}  // namespace

Shape& Shape::operator+=(const Shape& other) {
    strips.insert(strips.end(), other.strips.begin(), other.strips.end());
    return *this;
}

Shape operator+(Shape a, const Shape& b) {
    a += b;
    return a;
}

Shape Shape::edited(const std::function<void(Vertex&)>& edit) const {
    Shape copy = *this;
    for (auto& strip : copy.strips) {
        std::ranges::for_each(strip, edit);
    }
    return copy;
}

Shape Shape::transformed(const scene::Matrix& matrix) const {
    const Vec3 x = scene::transform_direction(matrix, {1, 0, 0});
    const Vec3 y = scene::transform_direction(matrix, {0, 1, 0});
    const Vec3 z = scene::transform_direction(matrix, {0, 0, 1});
    // A negative determinant means that the matrix mirrors. The cofactors then come out with the
    // opposite sign, which this factor cancels. As an example of stretching, a scale of (2, 1, 1)
    // takes a normal along (1, 1, 0) to (1, 2, 0), still square to the slope.
    const float handedness = dot(cross(x, y), z) < 0 ? -1 : 1;
    const Shape shape = edited([&](Vertex& vertex) {
        // Normals go by the cofactors, which keeps them square to a surface that is stretched.
        const Vec3 n = to_vec(vertex.normal) * handedness;
        vertex.normal =
            to_array(normalize(cross(y, z) * n.x + cross(z, x) * n.y + cross(x, y) * n.z));
        vertex.position = to_array(scene::transform_point(matrix, to_vec(vertex.position)));
    });
    return handedness < 0 ? with_winding_reversed(shape) : shape;
}

Shape Shape::moved(Vec3 offset) const {
    return transformed(scene::translation(offset));
}

Shape Shape::scaled(Vec3 factors) const {
    return transformed(scene::scaling(factors));
}

Shape Shape::turned(int axis, float degrees) const {
    return transformed(scene::turn_about(axis, degrees));
}

Shape Shape::with_mirror_image() const {
    return *this + scaled({-1, 1, 1});
}

Shape Shape::flipped() const {
    return with_winding_reversed(
        edited([](Vertex& vertex) { vertex.normal = to_array(-to_vec(vertex.normal)); }));
}

Shape Shape::with_back_faces() const {
    return *this + flipped();
}

Shape Shape::coloured(std::uint32_t colour) const {
    return edited([&](Vertex& vertex) { vertex.colour = colour; });
}

Shape Shape::sunlit(Vec3 toward_sun, float ambient) const {
    return edited([&](Vertex& vertex) {
        // Surfaces turned away have a facing of 0 and keep the ambient share. With ambient 0.4 and
        // facing 0.5 the factor is 0.7. It multiplies the colour already there, so colour and turn
        // the shape before this call.
        const float facing = std::max(dot(to_vec(vertex.normal), normalize(toward_sun)), 0.0f);
        vertex.colour = shade(vertex.colour, mix(ambient, 1.0f, facing));
    });
}

Shape Shape::with_uv_rect(Vec2 low, Vec2 high) const {
    return edited([&](Vertex& vertex) {
        vertex.uv = {mix(low.x, high.x, vertex.uv[0]), mix(low.y, high.y, vertex.uv[1])};
    });
}

Shape Shape::with_uvs(const std::function<Vec2(Vec3)>& uv_at) const {
    return edited([&](Vertex& vertex) {
        const Vec2 uv = uv_at(to_vec(vertex.position));
        vertex.uv = {uv.x, uv.y};
    });
}

Shape quad(Vec3 bottom_left, Vec3 bottom_right, Vec3 top_right, Vec3 top_left) {
    // v is 1 along the bottom, because texture rows count down from the top.
    return skin({{bottom_left, bottom_right}, {top_left, top_right}}, {1, 0});
}

Shape polygon(const std::vector<Vec3>& corners) {
    const std::size_t count = corners.size();
    Vec3 normal;
    // Summing the whole fan keeps the normal usable when the first three corners lie on one line.
    for (std::size_t i = 2; i < count; ++i) {
        normal += cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    }
    std::vector<Vertex> strip;
    // Five corners come out in the order 0, 1, 4, 2, 3.
    for (std::size_t i = 0; i < count; ++i) {
        // From the first corner, the strip zigzags down both sides.
        const std::size_t corner = i % 2 == 1 ? (i + 1) / 2 : (count - i / 2) % count;
        strip.push_back({to_array(corners[corner]), to_array(normalize(normal))});
    }
    return {{strip}};
}

Shape box(Vec3 low, Vec3 high) {
    const auto [x0, y0, z0] = low;
    const auto [x1, y1, z1] = high;
    return quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}) +
           quad({x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}) +
           quad({x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}) +
           quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}) +
           quad({x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}) +
           quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});
}

Shape loft(const Sections& sections) {
    return skin(sections, even_steps(sections.size()));
}

Shape lathe(const std::vector<Vec2>& profile, int segments) {
    Sections sections;
    for (const Vec2 point : profile) {
        auto& ring = sections.emplace_back();
        for (int i = 0; i <= segments; ++i) {
            // The modulo makes the last point equal the first exactly, so that tangent sees a
            // closed ring; the sine of a rounded full turn would differ slightly and leave a seam
            // in the shading.
            const float angle = 2 * kPi * (i % segments) / segments;
            ring.push_back({point.x * std::sin(angle), point.y, point.x * std::cos(angle)});
        }
    }
    return loft(sections).with_uv_rect({0, 1}, {1, 0});
}

Shape sweep(const std::vector<Vec3>& path, const std::vector<Vec2>& profile, float repeat_length) {
    constexpr Vec3 kUp{0, 1, 0};
    Sections sections;
    std::vector<float> distances;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vec3 ahead = tangent([&](std::size_t k) { return path[k]; }, i, path.size());
        // The path must not run straight up or down, where this product is zero. Right stays level
        // and up stays vertical even on a slope, so the profile does not tilt with the path.
        const Vec3 right = normalize(cross(ahead, kUp));
        auto& section = sections.emplace_back();
        for (const Vec2 point : profile) {
            section.push_back(path[i] + right * point.x + kUp * point.y);
        }
        // With points 5 apart and a repeat length of 10, v runs 0, 0.5, 1.
        const float step = i == 0 ? 0 : length(path[i] - path[i - 1]) / repeat_length;
        distances.push_back(i == 0 ? 0 : distances.back() + step);
    }
    return skin(sections, distances);
}

}  // namespace trov::sample
