// A body's axes from its pitch, roll and heading. A race's cars sit nearly level, so the pitch's
// and roll's share of each axis is a few places of a sum that the heading's share rules; here
// the car may stand at any attitude, up to on its side or its nose, where every product shows.

#include <array>
#include <string>

#include "sim/car/axes.h"
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

using ee::F;

namespace {

/// The operands of a row, in this order.
enum Operand : std::size_t {
    pitch,
    roll,
    heading,
    kOperands,
};

/// An angle nearly level, or one of any size up to a half turn either way.
F attitude(Operands& draw) {
    return draw.choice(4) == 0 ? draw.either_sign(0.0001, 0.1) : draw.either_sign(0.05, 3.1);
}

Patterns operands(Operands& draw) {
    Patterns row(kOperands);
    row[pitch] = attitude(draw).bits;
    row[roll] = attitude(draw).bits;
    row[heading] = draw.either_sign(0.001, 3.14).bits;
    return row;
}

Patterns run(std::span<const std::uint32_t> row) {
    sim::exact::Vec3 fwd;
    sim::exact::Vec3 lat;
    sim::exact::Vec3 up;
    sim::exact::euler_axes(ee::bits(row[pitch]), ee::bits(row[roll]), ee::bits(row[heading]), fwd,
                           lat, up);
    return {fwd.x.bits, fwd.y.bits, fwd.z.bits, lat.x.bits, lat.y.bits,
            lat.z.bits, up.x.bits,  up.y.bits,  up.z.bits};
}

std::string describe(std::size_t output) {
    constexpr std::array<std::string_view, 9> kOutputs{"fwd.x", "fwd.y", "fwd.z", "lat.x", "lat.y",
                                                       "lat.z", "up.x",  "up.y",  "up.z"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kBodyAxes{"body_axes", describe, operands, run, 16384};

}  // namespace trov::test
