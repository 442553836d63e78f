// A worn tyre's grip and the level of wear that the game shows for it, over every stretch of the
// wear curve, with wear drawn anywhere in a stretch, where its level turns over, which the races
// meet a few times a race, and on a stretch's ends or a unit either side of them.

#include <array>
#include <string>

#include "sim/car/tyre/grip.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::exact::f;
using sim::exact::kZero;
using sim::exact::WearParams;

namespace {

/// The operands of a row, in this order.
enum WearOperand : std::size_t {
    program,
    fresh_wear,
    fresh_loss,
    low_wear,
    low_loss,
    mid_wear,
    mid_loss,
    wear_limit,
    limit_loss,
    first_wheel_wear,
    kWearOperands = first_wheel_wear + sim::exact::kWheels,
};

/// A stretch of the wear curve: wear from `from` to `to` counts `levels` levels.
struct Stretch {
    F from, to;
    double levels;
};

/// One of a stretch's ends, or the pattern a unit below or above it.
F wear_at_end(Operands& draw, const Stretch& stretch) {
    const F end = draw.choice(2) == 0 ? stretch.from : stretch.to;
    const std::uint32_t offset = draw.choice(3);
    if (end.bits == 0 || offset == 0) {
        return end;
    }
    return ee::bits(offset == 1 ? end.bits - 1 : end.bits + 1);
}

/// A wear within the stretch, one where its level turns over, as the curve's share of the stretch
/// times its levels comes to a whole number, or one at an end.
F wear_in(Operands& draw, const Stretch& stretch) {
    const double from = ee::to_host(stretch.from);
    const double span = ee::to_host(stretch.to) - from;
    const std::uint32_t kind = draw.choice(3);
    if (kind == 2) {
        return wear_at_end(draw, stretch);
    }
    if (kind == 0) {
        return f(from + span * ee::to_host(draw.between(0.001, 0.999)));
    }
    const auto level =
        static_cast<double>(1 + draw.choice(static_cast<std::uint32_t>(stretch.levels)));
    return f(from + span * (level / stretch.levels));
}

Patterns wear_operands(Operands& draw) {
    Patterns row(kWearOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[fresh_wear] = (-draw.between(0.05, 0.3)).bits;
    row[fresh_loss] = draw.between(0.01, 0.1).bits;
    row[low_wear] = draw.between(0.2, 0.4).bits;
    row[low_loss] = draw.between(0.02, 0.1).bits;
    row[mid_wear] = draw.between(0.5, 0.7).bits;
    row[mid_loss] = draw.between(0.1, 0.3).bits;
    row[wear_limit] = draw.between(0.8, 1.0).bits;
    row[limit_loss] = draw.between(0.3, 0.5).bits;
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    const std::array<Stretch, 4> stretches{{
        {kZero, at(fresh_wear), 63.9},
        {kZero, at(low_wear), 31.9},
        {at(low_wear), at(mid_wear), 31.9},
        {at(mid_wear), at(wear_limit), 63.9},
    }};
    for (int wheel = 0; wheel < sim::exact::kWheels; ++wheel) {
        // Now and then beyond the limit, where the grip is the limit's.
        const std::uint32_t stretch = draw.choice(stretches.size() + 1);
        const F wear = stretch < stretches.size() ? wear_in(draw, stretches[stretch])
                                                  : f(ee::to_host(at(wear_limit)) + 0.05);
        row[first_wheel_wear + wheel] = wear.bits;
    }
    return row;
}

WearParams wear_of(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    WearParams wear;
    wear.fresh_wear = at(fresh_wear);
    wear.fresh_loss = at(fresh_loss);
    wear.low_wear = at(low_wear);
    wear.low_loss = at(low_loss);
    wear.mid_wear = at(mid_wear);
    wear.mid_loss = at(mid_loss);
    wear.wear_limit = at(wear_limit);
    wear.limit_loss = at(limit_loss);
    return wear;
}

Patterns wear_run(std::span<const std::uint32_t> row) {
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    for (int wheel = 0; wheel < sim::exact::kWheels; ++wheel) {
        car.w[wheel].wear = ee::bits(row[first_wheel_wear + wheel]);
    }
    Patterns out{static_cast<std::uint32_t>(sim::exact::wear_grip(car, wear_of(row)))};
    for (const sim::exact::Wheel& w : car.w) {
        out.push_back(w.wear.bits);
        out.push_back(w.wear_grip.bits);
        out.push_back(static_cast<std::uint32_t>(w.wear_level));
    }
    return out;
}

std::string describe_wear(std::size_t output) {
    if (output == 0) {
        return "whether the tyres wear";
    }
    constexpr std::array<const char*, 3> kFields{"'s wear, held at the limit", "'s grip",
                                                 "'s wear level"};
    const std::size_t wheel = (output - 1) / kFields.size();
    return "wheel " + std::to_string(wheel) + kFields[(output - 1) % kFields.size()];
}

}  // namespace

const BitSite kTyreWear{"tyre_wear", describe_wear, wear_operands, wear_run, 16384};

}  // namespace trov::test
