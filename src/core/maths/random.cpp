/*
 * Supplies several independent sources of random numbers: a multiplicative generator, a shift
 * register and a clock or installed function. The first two turn their bits into floats through
 * `unit_fraction`, and the same starting state gives the same sequence.
 */
#include "core/maths/random.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include "core/time/frame_clock.h"

namespace trov {
namespace {

constexpr std::uint32_t kOneBits = 0x3F800000;
constexpr std::uint32_t kFractionMask = 0x007FFFFF;

std::uint32_t (*g_hardware_source)() = nullptr;

/// The low 23 bits as a fraction of one.
float unit_fraction(std::uint32_t bits) {
    // The exponent bits of 1.0 with any fraction make a float from 1 up to but not including 2.
    // Bits of 0x400000 give 1.5, and so 0.5.
    return std::bit_cast<float>(kOneBits | (bits & kFractionMask)) - 1.0f;
}

std::uint64_t steady_ns() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

}  // namespace

std::uint32_t GameRandom::next(std::uint32_t& state) {
    state = state * 17 + 17;
    return state ^ std::rotl(state, 16);
}

float GameRandom::rand01(std::uint32_t& state) {
    return unit_fraction(next(state));
}

float GameRandom::stir(std::uint32_t& state, std::uint32_t extra, GameRandom& source) {
    const float draw = source.rand01();
    const auto sum = static_cast<std::int32_t>(extra + static_cast<std::uint32_t>(draw * 0x1p31f));
    // A negative sum leaves a remainder of zero or less, so `max` keeps the steps between 1 and
    // 12: 27 gives 1, 25 gives 12 and -5 gives 1.
    for (int steps = std::max(sum % 13, 1); steps > 0; --steps) {
        next(state);
    }
    return draw;
}

GameRandom& shared_random() {
    static GameRandom random;
    return random;
}

// A generator of its own, so that draws here do not move the sequence of `shared_random`.
GameRandom& race_info_random() {
    static GameRandom random;
    return random;
}

void Vu0Random::init(float seed) {
    // Only the seed's fraction bits count, so 1.0 and 2.0 start the same sequence.
    state = kOneBits | (std::bit_cast<std::uint32_t>(seed) & kFractionMask);
}

float Vu0Random::next() {
    // Bits 4 and 22 are combined into the new lowest bit, while the mask below drops what is
    // shifted out of the fraction.
    const std::uint32_t feedback = (state >> 4 ^ state >> 22) & 1;
    state = kOneBits | (state << 1 & kFractionMask) | feedback;
    return unit_fraction(state);
}

Vu0Random& vu0_random() {
    static Vu0Random random;
    return random;
}

std::uint32_t hardware_random() {
    if (g_hardware_source) {
        return g_hardware_source();
    }
    // Gives 0 to 47. Under a fixed frame clock the value depends on that clock and not on real
    // time.
    return (frame_clock::fixed() ? frame_clock::now_ns() : steady_ns()) % 48;
}

void set_hardware_random_source(std::uint32_t (*source)()) {
    g_hardware_source = source;
}

}  // namespace trov
