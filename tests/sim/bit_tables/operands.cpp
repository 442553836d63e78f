#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

namespace {

constexpr std::uint64_t kDigestPrime = 0x100000001B3;
constexpr double kWord = 18446744073709551616.0;  // 2^64
// The low fraction bits, drawn afresh so that a product takes the multiplier's long way, or
// cleared.
constexpr std::uint32_t kDrawnBits = 0xFFF;

}  // namespace

ee::F Operands::between(double low, double high) {
    const double where = low + (high - low) * (static_cast<double>(next()) / kWord);
    const std::uint32_t pattern = ee::from_host(static_cast<float>(where)).bits;
    if (ee::exponent_of(pattern) == 0) {
        return ee::kZero;
    }
    const auto word = static_cast<std::uint32_t>(next());
    // One in eight keeps no low fraction bits, as many of the race's sums leave theirs: the
    // multiplier takes its short way for such a value times a round constant.
    if ((word >> 29) == 0) {
        return ee::bits(pattern & ~kDrawnBits);
    }
    return ee::bits((pattern & ~kDrawnBits) | (word & kDrawnBits) | 1);
}

ee::F Operands::either_sign(double low, double high) {
    const ee::F magnitude = between(low, high);
    return (next() & 1) != 0 ? -magnitude : magnitude;
}

std::uint32_t Operands::choice(std::uint32_t count) {
    return static_cast<std::uint32_t>(next() % count);
}

ee::F Operands::near(double value, std::uint32_t places) {
    const std::uint32_t pattern = ee::from_host(static_cast<float>(value)).bits;
    return ee::bits(pattern - places + choice(2 * places + 1));
}

ee::F Operands::time_scale() {
    return choice(4) == 0 ? ee::kOne : between(0.8, 1.25);
}

std::uint64_t operand_seed(std::string_view site) {
    // A digest of the name, so that adding a site leaves the others' rows alone.
    std::uint64_t hash = kDigestStart;
    for (const char c : site) {
        hash = (hash ^ static_cast<unsigned char>(c)) * kDigestPrime;
    }
    return hash;
}

std::uint64_t digest(std::uint64_t running, std::span<const std::uint32_t> patterns) {
    for (const std::uint32_t pattern : patterns) {
        for (int byte = 0; byte < 4; ++byte) {
            running = (running ^ ((pattern >> (8 * byte)) & 0xFF)) * kDigestPrime;
        }
    }
    return running;
}

}  // namespace trov::test
