// A road triangle under a wheel: the weights of its corners at a point and the height there. A
// course has only so many triangles, and a race asks each of them at few places; here every row
// is a triangle of its own, and a point in it, near an edge or beyond one.

#include <array>
#include <string>

#include "sim/course/tri_test.h"
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

using ee::F;

namespace {

/// The operands of a row, in this order: the three corners, then the point.
enum Operand : std::size_t {
    ax,
    ay,
    az,
    bx,
    by,
    bz,
    cx,
    cy,
    cz,
    px,
    pz,
    kOperands,
};

Patterns operands(Operands& draw) {
    Patterns row(kOperands);
    // Half the triangles lie far from the origin, where a corner's coordinates keep few places
    // below the metre.
    const double far = draw.choice(2) == 0 ? 30 : 3000;
    const double x0 = ee::to_host(draw.either_sign(0.01, far));
    const double z0 = ee::to_host(draw.either_sign(0.01, far));
    row[ax] = ee::from_host(static_cast<float>(x0)).bits;
    row[az] = ee::from_host(static_cast<float>(z0)).bits;
    row[ay] = draw.either_sign(0.01, 80).bits;
    const std::array corners{std::array{bx, by, bz}, std::array{cx, cy, cz}};
    for (const auto& [x, y, z] : corners) {
        row[x] =
            ee::from_host(static_cast<float>(x0 + ee::to_host(draw.either_sign(0.5, 40)))).bits;
        row[z] =
            ee::from_host(static_cast<float>(z0 + ee::to_host(draw.either_sign(0.5, 40)))).bits;
        row[y] = (draw.choice(4) == 0 ? ee::bits(row[ay]) : draw.either_sign(0.01, 80)).bits;
    }
    // A point by weights of the two other corners: inside, or now and then a little beyond an
    // edge.
    const double u = ee::to_host(draw.between(-0.05, 1));
    const double v = ee::to_host(draw.between(-0.05, 1 - u));
    const auto at = [&](std::size_t first, std::size_t b, std::size_t c) {
        const double origin = ee::to_host(ee::bits(row[first]));
        return origin + u * (ee::to_host(ee::bits(row[b])) - origin) +
               v * (ee::to_host(ee::bits(row[c])) - origin);
    };
    row[px] = ee::from_host(static_cast<float>(at(ax, bx, cx))).bits;
    row[pz] = ee::from_host(static_cast<float>(at(az, bz, cz))).bits;
    return row;
}

sim::exact::Vec3 corner(std::span<const std::uint32_t> row, std::size_t x) {
    return {ee::bits(row[x]), ee::bits(row[x + 1]), ee::bits(row[x + 2])};
}

Patterns run(std::span<const std::uint32_t> row) {
    const sim::exact::TriTest triangle(corner(row, ax), corner(row, bx), corner(row, cx));
    const auto hit = triangle.hit(ee::bits(row[px]), ee::bits(row[pz]));
    if (!hit) {
        return {0};
    }
    return {1, hit->u.bits, hit->v.bits, hit->height.bits};
}

std::string describe(std::size_t output) {
    constexpr std::array<std::string_view, 4> kOutputs{"hit", "u", "v", "height"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kRoadTriangle{"road_triangle", describe, operands, run, 16384};

}  // namespace trov::test
