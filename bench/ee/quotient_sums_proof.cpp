#include "bench/ee/quotient_sums_proof.h"

#include <cstdio>
#include <random>
#include <vector>

#include "bench/ee/tally.h"
#include "core/ee/add_quotient.h"
#include "core/ee/float.h"
#include "tool/ee_tables/reference_units.h"

namespace trov::ee {
namespace {

constexpr std::uint32_t kFractionBits = 0x7FFFFF;
constexpr std::uint32_t kLeadingOne = 0x800000;

/// Compares our sum of `base` and `a / b` with `expected`, printing the first that disagree.
void check_sum(Tally& tally, std::uint32_t base, std::uint32_t a, std::uint32_t b,
               std::uint32_t expected) {
    const std::uint32_t ours = add_quotient(base, a, b);
    if (tally.disagrees_among_first(ours == expected)) {
        std::printf("%08X + %08X / %08X: ours %08X, expected %08X\n", base, a, b, ours, expected);
    }
}

/// The distances in exponent fields from a quotient to the values it is added to: where the
/// adder keeps every bit of it, where it drops one, two or three, around the guard bit's reach
/// and where the quotient is shifted out whole.
constexpr int kDistances[] = {-2, -1, 0, 1, 2, 3, 4, 5, 8, 12, 20, 22, 23, 24, 25, 26, 30};

/// Fractions of the values added: any, none, all ones, and a lone low bit.
std::uint32_t base_fraction(std::uint64_t word) {
    switch (word % 8) {
    case 0:
        return 0;
    case 1:
        return kFractionBits;
    case 2:
        return 1;
    default:
        return static_cast<std::uint32_t>(word >> 8) & kFractionBits;
    }
}

/// A value `distance` exponent fields above `quotient`'s, kept within the fields there are, of
/// either sign; and the ends of the inline adder's range of exponents beside it.
std::uint32_t base_at(std::uint32_t quotient, int distance, std::uint64_t word) {
    const int exponent = static_cast<int>((quotient >> 23) & 0xFF) + distance;
    const auto field =
        static_cast<std::uint32_t>(exponent < 0 ? 0 : (exponent > 255 ? 255 : exponent));
    const auto sign = static_cast<std::uint32_t>(word >> 63) << 31;
    return sign | field << 23 | base_fraction(word);
}

/// A pattern of exponent field 120 to 135 with the mantissa `m`, of either sign.
std::uint32_t pattern_of(std::uint32_t m, std::uint64_t word) {
    const auto exponent = 120 + static_cast<std::uint32_t>(word % 16);
    const auto sign = static_cast<std::uint32_t>((word >> 4) & 1) << 31;
    return sign | exponent << 23 | (m & kFractionBits);
}

}  // namespace

int prove_quotient_sums(std::uint64_t count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    Tally tally;
    constexpr std::uint32_t kEnds[] = {0,         0x80000000, 25u << 23,
                                       26u << 23, 254u << 23, 255u << 23 | kFractionBits};
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint32_t a = pattern_of(static_cast<std::uint32_t>(random()), random());
        const std::uint32_t b = pattern_of(static_cast<std::uint32_t>(random()), random());
        const std::uint32_t quotient = reference::div(a, b);
        for (const int distance : kDistances) {
            const std::uint32_t base = base_at(quotient, distance, random());
            check_sum(tally, base, a, b, reference::add(base, quotient));
        }
        for (const std::uint32_t end : kEnds) {
            check_sum(tally, end, a, b, reference::add(end, quotient));
        }
    }
    return tally.report("quotient sums, random pairs");
}

int prove_quotient_sums_of_chosen_divisors() {
    std::vector<std::uint32_t> divisors = {0x800000, 0x800001, 0xAAAAAB, 0xBFFFFF,
                                           0xC00001, 0xD55555, 0xFFFFFE, 0xFFFFFF};
    for (std::uint32_t step = 0; step < 16; ++step) {
        divisors.push_back(kLeadingOne + (step << 19) + 1);
        divisors.push_back(kLeadingOne + (step << 19) + 0x5A5A5);
    }
    std::mt19937_64 random(1);
    Tally tally;
    for (const std::uint32_t divisor : divisors) {
        const std::uint32_t b = 127u << 23 | (divisor & kFractionBits);
        for (std::uint32_t m = kLeadingOne; m < 2 * kLeadingOne; ++m) {
            const std::uint32_t a = 127u << 23 | (m & kFractionBits);
            const F quotient = bits(div(a, b));
            for (const int distance : {2, 3, 4, 5 + static_cast<int>(random() % 21)}) {
                const std::uint32_t base = base_at(quotient.bits, distance, random());
                check_sum(tally, base, a, b, (bits(base) + quotient).bits);
            }
        }
    }
    return tally.report("quotient sums, every dividend of chosen divisors");
}

}  // namespace trov::ee
