// The float unit's functions where they change from one piece to the next, which a race crosses
// with few of its inputs: the arc tangent at the tangents of an eighth and three eighths of a turn
// and where a rise meets its run, the tangent where it takes away quarter turns, the sine and
// cosine where they begin to count half turns, and the exponential at both ends of its range.

#include <array>
#include <numbers>
#include <string>

#include "core/ee/maths.h"
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

using ee::F;

namespace {

constexpr double kPi = std::numbers::pi;

F either_way(Operands& draw, F value) {
    return draw.choice(2) == 0 ? value : -value;
}

/// Within a few places of one of `edges`, of either sign, or as often anywhere up to `reach`.
template <std::size_t N>
F at_edges(Operands& draw, const std::array<double, N>& edges, double reach) {
    if (draw.choice(2) == 0) {
        return draw.either_sign(1e-4, reach);
    }
    return either_way(draw, draw.near(edges[draw.choice(N)], 4));
}

// The arc tangent of a value, and of a rise over a run that lie within a few places of each
// other, where the two swap their parts.
constexpr std::array kAtanEdges{0.41421356237309503, 2.414213562373095, 1.0};

Patterns atan_operands(Operands& draw) {
    const F x = at_edges(draw, kAtanEdges, 40);
    const F run = draw.either_sign(1e-3, 200);
    const std::uint32_t apart = draw.choice(2) == 0 ? draw.choice(9) - 4 : draw.choice(1u << 22);
    const F rise = either_way(draw, ee::bits((run.bits & ee::kMagnitudeMask) + apart));
    return {x.bits, rise.bits, run.bits};
}

Patterns atan_run(std::span<const std::uint32_t> row) {
    return {ee::atan(ee::bits(row[0])).bits,
            ee::atan2_uncached(ee::bits(row[1]), ee::bits(row[2])).bits};
}

std::string describe_atan(std::size_t output) {
    return output == 0 ? "the arc tangent" : "the arc tangent of the rise over the run";
}

// The tangent beyond an eighth of a turn, where it counts quarter turns, and at each half way.
constexpr std::array kTangentEdges{kPi / 4, 3 * kPi / 4, 5 * kPi / 4, 7 * kPi / 4, kPi / 2};

Patterns tangent_operands(Operands& draw) {
    return {at_edges(draw, kTangentEdges, 6).bits};
}

Patterns tangent_run(std::span<const std::uint32_t> row) {
    return {ee::tan(ee::bits(row[0])).bits};
}

std::string describe_tangent(std::size_t) {
    return "the tangent";
}

// The sine and cosine alone and together, where they begin to count half turns.
constexpr std::array kSineEdges{1.5, kPi, kPi / 2, 3 * kPi / 2, 2 * kPi};

Patterns sine_operands(Operands& draw) {
    return {at_edges(draw, kSineEdges, 60).bits};
}

Patterns sine_run(std::span<const std::uint32_t> row) {
    const F x = ee::bits(row[0]);
    F sine, cosine;
    ee::sincos(x, sine, cosine);
    return {ee::sin_uncached(x).bits, ee::cos_uncached(x).bits, sine.bits, cosine.bits};
}

std::string describe_sine(std::size_t output) {
    constexpr std::array<std::string_view, 4> kOutputs{"the sine", "the cosine", "the paired sine",
                                                       "the paired cosine"};
    return describe_output(kOutputs, output);
}

// The exponential at the ends of its range, where the power of two it scales by leaves the
// exponent field, and where the count of halvings turns over.
constexpr std::array kExpEdges{88.02969193111305, 88.72283905206835, 89.41598623262829,
                               0.6931471805599453, 20 * 0.6931471805599453};

Patterns exp_operands(Operands& draw) {
    return {at_edges(draw, kExpEdges, 95).bits};
}

Patterns exp_run(std::span<const std::uint32_t> row) {
    const F x = ee::bits(row[0]);
    return {ee::exp(x).bits, ee::exp_later(x, false).bits, ee::exp_later(x, true).bits};
}

std::string describe_exp(std::size_t output) {
    constexpr std::array<std::string_view, 3> kOutputs{
        "the exponential", "the later programs' exponential",
        "the later programs' exponential with chopped constants"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kAtanEdges{"atan_edges", describe_atan, atan_operands, atan_run, 16384};
const BitSite kTangentEdges{"tangent_edges", describe_tangent, tangent_operands, tangent_run,
                            16384};
const BitSite kSineEdges{"sine_edges", describe_sine, sine_operands, sine_run, 16384};
const BitSite kExpEdges{"exp_edges", describe_exp, exp_operands, exp_run, 16384};

}  // namespace trov::test
