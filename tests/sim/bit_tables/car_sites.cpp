// Steps of a car that the pinned races meet with few distinct inputs: the lateral force that the
// hybrid front-driven car's motors aim for, which only that car asks for, and the tangent it
// takes of the steer, whose last terms move its bits only for a few angles in thousands.

#include <array>
#include <string>

#include "core/ee/maths.h"
#include "sim/car/drive/hybrid_front.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::exact::Car;

namespace {

/// The operands of a row, in this order.
enum HybridOperand : std::size_t {
    speed,
    steer,
    wheelbase,
    grip,
    first_force,
    kForcePoints = 3,
    kHybridOperands = first_force + kForcePoints,
};

/// The folded slip angles of the front tyres' force curve.
constexpr std::array<double, kForcePoints> kForceAngles{0, 0.3, 1.0};

Patterns hybrid_operands(Operands& draw) {
    Patterns row(kHybridOperands);
    row[speed] = draw.either_sign(0.5, 80).bits;
    row[steer] = draw.either_sign(0.001, 0.6).bits;
    row[wheelbase] = draw.between(2.2, 3.0).bits;
    row[grip] = draw.between(0.8, 2.2).bits;
    for (std::size_t point = 0; point < kForcePoints; ++point) {
        row[first_force + point] = draw.between(0.5, 40).bits;
    }
    return row;
}

Patterns hybrid_run(std::span<const std::uint32_t> row) {
    Car car = sim::exact::bench_car();
    car.speed = ee::bits(row[speed]);
    car.steer_cmd = ee::bits(row[steer]);
    car.p.wheelbase = ee::bits(row[wheelbase]);
    // Every wheel of the bench car reads the first tyre record.
    sim::exact::TireRecord& tyre = car.p.tire[0];
    tyre.grip = ee::bits(row[grip]);
    tyre.curve_a.n = kForcePoints;
    for (std::size_t point = 0; point < kForcePoints; ++point) {
        tyre.curve_a.x[point] = ee::from_host(static_cast<float>(kForceAngles[point]));
        tyre.curve_a.y[point] = ee::bits(row[first_force + point]);
    }
    return {sim::exact::hybrid_wanted_lateral(car).bits};
}

std::string describe_hybrid(std::size_t) {
    return "the wanted lateral force";
}

Patterns tangent_operands(Operands& draw) {
    // Near an eighth of a turn either way, where the series' last terms weigh most: the angle
    // itself, or one that a quarter turn less brings there.
    return {draw.either_sign(0.7, 0.87).bits};
}

Patterns tangent_run(std::span<const std::uint32_t> row) {
    return {ee::tan(ee::bits(row[0])).bits};
}

std::string describe_tangent(std::size_t) {
    return "the tangent";
}

}  // namespace

const BitSite kTangent{"tangent", describe_tangent, tangent_operands, tangent_run, 131072};
const BitSite kHybridLateral{"hybrid_lateral", describe_hybrid, hybrid_operands, hybrid_run, 8192};

}  // namespace trov::test
