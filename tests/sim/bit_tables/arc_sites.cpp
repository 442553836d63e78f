// An arc of a computer's line: the centre, the radius and the angles it is made of from its two
// points, and places along it. A course has only so many arcs, each made once and read at the
// places its cars pass; here every row is an arc of its own, read where the row says.

#include <array>
#include <string>

#include "sim/course/ai_stretch.h"
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

using ee::F;

namespace {

/// The operands of a row, in this order.
enum Operand : std::size_t {
    program,
    from_x,
    from_z,
    heading,
    radius,
    to_x,
    to_z,
    share,  ///< how far along the arc it is read
    kOperands,
};

Patterns operands(Operands& draw) {
    Patterns row(kOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[from_x] = draw.either_sign(0.01, 2000).bits;
    row[from_z] = draw.either_sign(0.01, 2000).bits;
    row[heading] = draw.either_sign(0.001, 3.14).bits;
    row[radius] = draw.either_sign(5, 400).bits;
    const double x = ee::to_host(ee::bits(row[from_x]));
    const double z = ee::to_host(ee::bits(row[from_z]));
    row[to_x] = ee::from_host(static_cast<float>(x + ee::to_host(draw.either_sign(1, 300)))).bits;
    row[to_z] = ee::from_host(static_cast<float>(z + ee::to_host(draw.either_sign(1, 300)))).bits;
    row[share] = draw.between(0.001, 1).bits;
    return row;
}

Patterns run(std::span<const std::uint32_t> row) {
    sim::exact::AiPoint from;
    from.kind = sim::exact::AiPoint::kLeft;
    from.x = ee::bits(row[from_x]);
    from.z = ee::bits(row[from_z]);
    from.heading = ee::bits(row[heading]);
    from.radius = ee::bits(row[radius]);
    sim::exact::AiPoint to;
    to.x = ee::bits(row[to_x]);
    to.z = ee::bits(row[to_z]);
    const sim::exact::AiArc arc(sim::Behaviour::of(kCarPrograms[row[program]]), from, to);
    const sim::exact::PlanePoint place = arc.at(ee::bits(row[share]));
    return {arc.centre.x.bits, arc.centre.z.bits, arc.radius.bits, arc.start.bits,
            arc.end.bits,      place.x.bits,      place.z.bits};
}

std::string describe(std::size_t output) {
    constexpr std::array<std::string_view, 7> kOutputs{"centre.x", "centre.z", "radius", "start",
                                                       "end",      "place.x",  "place.z"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kAiArc{"ai_arc", describe, operands, run, 8192};

}  // namespace trov::test
