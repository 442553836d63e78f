/*
 * Compares the tables of last bits with the root and divide units they stand in for. A plain root
 * or reciprocal is worked out in host arithmetic, the table's bit for that key is added, and the
 * fraction must equal the unit's. Other tests cover the tables' sizes and placement, the distance
 * test that can settle a root's bit, and whole divisions through div.
 */
#include "core/ee/last_bits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/ee/units.h"

namespace trov::ee {
namespace {

/// Keys spread over the whole table, with both ends and the middle of each byte.
constexpr std::uint32_t kSpread = 4099;

std::uint32_t plain_root(std::uint32_t radicand) {
    // A 32-bit radicand converts to a double exactly, so only the root is rounded. The root
    // carries two bits more than the result keeps: 0x800000 becomes 2^50, whose root 2^25 shifts
    // down to 0x800000.
    const auto scaled = static_cast<double>(std::uint64_t{radicand} << 27);
    return static_cast<std::uint32_t>(std::sqrt(scaled)) >> 2;
}

std::uint32_t plain_reciprocal(std::uint32_t divisor) {
    // A divisor above kHiddenBit would give a quotient below it, so the dividend takes one more
    // place to keep the leading bit.
    const std::uint64_t scaled = std::uint64_t{kHiddenBit} << (kHiddenBit < divisor ? 24 : 23);
    return static_cast<std::uint32_t>(scaled / divisor);
}

TEST(EeLastBits, TheTablesHoldABitForEveryKey) {
    EXPECT_EQ(embedded::root_last_bits().size(), last_bits::kRootKeys / 8);
    EXPECT_EQ(embedded::reciprocal_last_bits().size(), last_bits::kReciprocalKeys / 8);
}

TEST(EeLastBits, TheUnitsReadCopiesOfTheBuiltInTablesFromLargePageBoundaries) {
    const last_bits::Tables& tables = last_bits::tables();
    EXPECT_TRUE(std::ranges::equal(tables.roots, embedded::root_last_bits()));
    EXPECT_TRUE(std::ranges::equal(tables.reciprocals, embedded::reciprocal_last_bits()));
#if defined(__linux__)
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(tables.roots.data()) % kLargePage, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(tables.reciprocals.data()) % kLargePage, 0u);
#endif
    // A second call must return the same object, not another copy.
    EXPECT_EQ(&last_bits::tables(), &tables);
}

TEST(EeLastBits, RootKeysNameTheRadicandOfEachExponentsParity) {
    // An odd exponent field (127, 129) gives the significand itself and an even one (128) gives it
    // doubled; the sign changes nothing.
    EXPECT_EQ(last_bits::radicand_of(last_bits::root_key(0x3F800000)), 0x800000u);   // 1
    EXPECT_EQ(last_bits::radicand_of(last_bits::root_key(0x40000000)), 0x1000000u);  // 2
    EXPECT_EQ(last_bits::radicand_of(last_bits::root_key(0xC0FFFFFF)), 0xFFFFFFu);   // -7.99...
}

// The proof program compares every entry; here a spread of them, so that a table built wrongly or
// read at the wrong place fails in the ordinary tests.
TEST(EeLastBits, TheRootTableAddsWhatTheRootUnitDoes) {
    int above = 0;
    // The step is 3 more than a multiple of 8, so successive keys move through every bit position
    // of a byte.
    for (std::uint32_t key = 0; key < last_bits::kRootKeys; key += kSpread) {
        const std::uint32_t radicand = last_bits::radicand_of(key);
        const std::uint32_t fraction = plain_root(radicand) + last_bits::root_ends_above(key);
        ASSERT_EQ(fraction & kFractionMask, units::root(radicand)) << std::hex << radicand;
        above += last_bits::root_ends_above(key);
    }
    // Without a set bit in the sample, the plain root alone would have passed.
    EXPECT_GT(above, 0);
}

// Every key, as cheap as the table is large: outside the band the distance to the unit's top must
// give the table's own bit, and each bound must be where the table's bits stop being all alike.
TEST(EeLastBits, TheRootsBandAnswersAsTheTable) {
    int outside = 0;
    bool above_at_the_far_bound = false;
    bool plain_at_the_near_bound = false;
    for (std::uint32_t key = 0; key < last_bits::kRootKeys; ++key) {
        const std::uint64_t scaled = std::uint64_t{last_bits::radicand_of(key)} << 27;
        const auto root = static_cast<std::uint32_t>(std::sqrt(static_cast<double>(scaled)));
        // Only roots with the upper of their two spare bits set are put to the distance test.
        if ((root & 2) == 0) {
            continue;
        }
        const std::uint64_t below_top = last_bits::below_unit_top(scaled, root);
        const bool table = last_bits::root_ends_above(key);
        ASSERT_EQ(last_bits::root_ends_above(key, below_top), table) << std::hex << key;
        outside += below_top < last_bits::kRootAlwaysAboveUnder ||
                   below_top > last_bits::kRootNeverAboveOver;
        // Both bounds belong to the band, so a set bit exactly at the far one and a clear bit
        // exactly at the near one show that neither can move inwards by even one.
        above_at_the_far_bound |= table && below_top == last_bits::kRootNeverAboveOver;
        plain_at_the_near_bound |= !table && below_top == last_bits::kRootAlwaysAboveUnder;
    }
    EXPECT_GT(outside, 2'000'000);
    EXPECT_TRUE(above_at_the_far_bound);
    EXPECT_TRUE(plain_at_the_near_bound);
}

TEST(EeLastBits, TheReciprocalTableAddsWhatTheDividerDoes) {
    int above = 0;
    // A step of 2049 is 1 more than a multiple of 8, so each key reads the next bit position.
    for (std::uint32_t key = 0; key < last_bits::kReciprocalKeys; key += kSpread / 2) {
        const std::uint32_t divisor = mantissa_of(key);
        const std::uint32_t fraction =
            plain_reciprocal(divisor) + last_bits::reciprocal_ends_above(key);
        ASSERT_EQ(fraction & kFractionMask, units::divide(kHiddenBit, divisor))
            << std::hex << divisor;
        above += last_bits::reciprocal_ends_above(key);
    }
    EXPECT_GT(above, 0);
}

TEST(EeLastBits, DividingAMantissaOfOneGivesTheDividersQuotient) {
    // These dividends differ only in sign and exponent, which the mask removes, so one quotient
    // fraction must serve all three.
    constexpr std::uint32_t kDividends[] = {0x3F800000, 0x40000000, 0xBF000000};  // 1, 2, -0.5
    for (std::uint32_t key = 0; key < last_bits::kReciprocalKeys; key += kSpread) {
        const std::uint32_t b = 0x3F800000 | key;
        for (const std::uint32_t a : kDividends) {
            ASSERT_EQ(div(a, b) & kFractionMask, units::divide(kHiddenBit, mantissa_of(b)))
                << std::hex << a << " / " << b;
        }
    }
}

}  // namespace
}  // namespace trov::ee
