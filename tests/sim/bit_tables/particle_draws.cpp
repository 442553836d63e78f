#include "tests/sim/bit_tables/particle_draws.h"

namespace trov::test {
namespace {

constexpr std::uint32_t kOneBits = 0x3F800000;
constexpr std::uint32_t kFraction = 0x007FFFFF;
constexpr double kFractionScale = 8388608.0;  // 2^23

}  // namespace

std::uint32_t random_state(Operands& draw) {
    return kOneBits | draw.choice(kFraction + 1);
}

std::uint32_t state_drawing(ee::F value) {
    // A step shifts the fraction up by one and feeds bit 4 exclusive-or bit 22 in at the bottom,
    // so the state before holds the drawn fraction shifted down, and a top bit that feeds its
    // last bit back.
    const auto drawn = static_cast<std::uint32_t>(ee::to_double(value) * kFractionScale);
    const std::uint32_t bit_4 = (drawn >> 5) & 1;
    const std::uint32_t bit_22 = (drawn & 1) ^ bit_4;
    return kOneBits | bit_22 << 22 | drawn >> 1;
}

sim::exact::Vec3 tilted_normal(Operands& draw) {
    return {draw.either_sign(0.001, 0.3), draw.between(0.9, 1.0), draw.either_sign(0.001, 0.3)};
}

sim::exact::Vec3 steep_normal(Operands& draw) {
    return {draw.either_sign(0.2, 0.9), draw.between(0.3, 0.9), draw.either_sign(0.2, 0.9)};
}

}  // namespace trov::test
