// The axes at a place of the cars' plane, as the start lays out its grids: a point ahead, beside
// or both, and how far ahead and beside of the place another point lies, at any heading.

#include <array>
#include <string>

#include "sim/race/start/placement.h"
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

using ee::F;
using sim::exact::PlaneFrame;
using sim::exact::PlanePoint;

namespace {

/// The operands of a row, in this order.
enum Operand : std::size_t {
    at_x,
    at_y,
    heading,
    forward,
    side,
    point_x,
    point_z,
    kOperands,
};

Patterns operands(Operands& draw) {
    Patterns row(kOperands);
    // Mostly near the plane's origin, where a sum keeps a product's last bit; now and then far out.
    const bool far = draw.choice(4) == 0;
    row[at_x] = (far ? draw.either_sign(1, 2000) : draw.either_sign(0.001, 2)).bits;
    row[at_y] = (far ? draw.either_sign(1, 2000) : draw.either_sign(0.001, 2)).bits;
    row[heading] = draw.either_sign(0.001, 3.2).bits;
    row[forward] = draw.either_sign(0.1, 8).bits;
    row[side] = draw.either_sign(0.1, 8).bits;
    const F near_x = ee::bits(row[at_x]) + draw.either_sign(0.1, 8);
    const F near_z = ee::bits(row[at_y]) + draw.either_sign(0.1, 8);
    row[point_x] = near_x.bits;
    row[point_z] = near_z.bits;
    return row;
}

Patterns run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    const PlaneFrame frame(at(at_x), at(at_y), at(heading));
    const PlanePoint ahead = frame.ahead(at(forward));
    const PlanePoint beside = frame.beside(at(side));
    const PlanePoint both = frame.point(at(forward), at(side));
    const PlanePoint other{at(point_x), at(point_z)};
    return {ahead.x.bits,
            ahead.z.bits,
            beside.x.bits,
            beside.z.bits,
            both.x.bits,
            both.z.bits,
            frame.forward_of(other).bits,
            frame.side_of(other).bits};
}

std::string describe(std::size_t output) {
    constexpr std::array<std::string_view, 8> kOutputs{"ahead.x",    "ahead.z", "beside.x",
                                                       "beside.z",   "point.x", "point.z",
                                                       "forward_of", "side_of"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kPlaneFrames{"plane_frames", describe, operands, run, 16384};

}  // namespace trov::test
