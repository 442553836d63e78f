#include "core/ee/add_quotient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace trov::ee {
namespace {

/// The divide and then the add, one after the other.
std::uint32_t divided_then_added(std::uint32_t base, std::uint32_t a, std::uint32_t b) {
    return (bits(base) + bits(a) / bits(b)).bits;
}

/// A pattern whose exponent field lies `distance` above the quotient's, kept within the fields
/// there are: any fraction, none, all ones or only the lowest bit, of either sign.
std::uint32_t base_above(std::uint32_t quotient, int distance, std::mt19937& random) {
    const int exponent = std::clamp(static_cast<int>(exponent_of(quotient)) + distance, 0, 255);
    const auto word = static_cast<std::uint32_t>(random());
    const std::uint32_t fractions[] = {word & kFractionMask, 0, kFractionMask, 1};
    return (word & kSignBit) | static_cast<std::uint32_t>(exponent) << 23 | fractions[random() % 4];
}

// The quotients of every dividend of one divisor in a stretch, a third of which reach the divider
// model and some of those end one unit above the plain quotient, added to values from below the
// quotient to far above it, where the adder keeps every bit of it, drops some or shifts it out.
TEST(EeAddQuotient, IsTheQuotientAddedAtEveryDistance) {
    std::mt19937 random(5);
    for (const std::uint32_t divisor : {0x3D50D0D1u, 0x40471C72u, 0xBF7FFFFFu, 0x3F800001u}) {
        for (std::uint32_t dividend = 0x3C000000; dividend < 0x3C000000 + 40000 * 97;
             dividend += 97) {
            const std::uint32_t a = dividend ^ (random() & kSignBit);
            const std::uint32_t quotient = div(a, divisor);
            for (int distance = -1; distance <= 26; ++distance) {
                const std::uint32_t base = base_above(quotient, distance, random);
                ASSERT_EQ(add_quotient(base, a, divisor), divided_then_added(base, a, divisor))
                    << std::hex << base << " + " << a << " / " << divisor;
            }
        }
    }
}

// Over a divisor just above one, a dividend one and 2^-k above it has the plain quotient 1 +
// (2^k - 1) 2^-23, whose k lowest bits are all ones, and the divider's is one unit above it: the
// carry reaches the bits that the adder keeps at a distance of k + 1, and no further.
TEST(EeAddQuotient, SeesTheCarryOfTheUnitAboveWhereItReachesTheBitsKept) {
    constexpr std::uint32_t kJustAboveOne = 0x3F800001;
    std::mt19937 random(9);
    for (int k = 1; k <= 22; ++k) {
        const std::uint32_t a = kJustAboveOne + (1u << k);
        const std::uint32_t quotient = div(a, kJustAboveOne);
        ASSERT_EQ(quotient, 0x3F800000 | 1u << k) << "k = " << k;
        for (int distance = 1; distance <= 26; ++distance) {
            for (int i = 0; i < 8; ++i) {
                const std::uint32_t base = base_above(quotient, distance, random);
                ASSERT_EQ(add_quotient(base, a, kJustAboveOne),
                          divided_then_added(base, a, kJustAboveOne))
                    << std::hex << base << " + " << a << " / " << kJustAboveOne;
            }
        }
    }
}

// Zeros, dividing by zero, quotients that flush or saturate, and values added at the ends of the
// adder's range of exponents.
TEST(EeAddQuotient, KeepsTheDividesAndTheAddsOwnEdges) {
    constexpr std::uint32_t kPatterns[] = {
        0x00000000, 0x80000000, 0x00000001, 0x00800000, 0x0C800000, 0x0D000000, 0x3F800000,
        0xBF7FFFFF, 0x3D50D0D1, 0x7F000000, 0x7F7FFFFF, 0x7F800000, 0xFFFFFFFF, 0x40471C72,
    };
    for (const std::uint32_t base : kPatterns) {
        for (const std::uint32_t a : kPatterns) {
            for (const std::uint32_t b : kPatterns) {
                ASSERT_EQ(add_quotient(base, a, b), divided_then_added(base, a, b))
                    << std::hex << base << " + " << a << " / " << b;
            }
        }
    }
}

}  // namespace
}  // namespace trov::ee
