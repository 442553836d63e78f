/*
 * Checks single-precision arithmetic by bit pattern in three ways: inline operators against the
 * general routines, results against the host's doubles, and pinned patterns for last bits,
 * saturation, flags and conversions. Random inputs come from fixed seeds, so a failing case comes
 * back on the next run. The tests share no state with one another, but inside the sticky flag test
 * the order of calls matters.
 */
#include "core/ee/float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/ee/ps2.h"
#include "core/ee/units.h"
#include "core/ee/zero_sums.h"

namespace trov::ee {
namespace {

/// Patterns rich in the awkward cases: extreme exponents, and fractions with runs of equal bits.
class Patterns {
public:
    // Half the exponents come from the table of extremes, the rest from 110 to 145, close enough
    // together that sums of two patterns often overlap.
    F next() {
        constexpr std::uint32_t kExponents[] = {0, 1, 2, 64, 126, 127, 128, 150, 191, 254, 255};
        const std::uint32_t exponent = draw() % 2 ? kExponents[draw() % 11] : 110 + draw() % 36;
        // In turn: a random fraction, one ending in a run of zeros, one of at most 3, and all
        // ones. The mask below cuts each to the fraction field.
        const std::uint32_t fractions[] = {draw(), draw() << (draw() % 24), draw() % 4, ~0u};
        return bits((draw() & kSignBit) | exponent << 23 | (fractions[draw() % 4] & kFractionMask));
    }

private:
    std::uint32_t draw() { return static_cast<std::uint32_t>(random_()); }

    std::mt19937 random_{7};
};

TEST(EeFloat, InlineOperatorsMatchTheGeneralRoutines) {
    Patterns patterns;
    for (int i = 0; i < 300000; ++i) {
        const F a = patterns.next();
        const F b = patterns.next();
        const F c = patterns.next();
        // Shifting by 0 to 31 places yields integers of many sizes, both small ones that convert
        // exactly and large ones that must lose bits.
        const auto whole = static_cast<std::int32_t>(a.bits) >> (i % 32);
        ASSERT_EQ((a + b).bits, add(a.bits, b.bits)) << std::hex << a.bits << " " << b.bits;
        ASSERT_EQ((a * b).bits, mul(a.bits, b.bits)) << std::hex << a.bits << " " << b.bits;
        ASSERT_EQ(madd(c, a, b).bits, madd(c.bits, a.bits, b.bits));
        ASSERT_EQ(a < b, to_double(a) < to_double(b));
        ASSERT_EQ(F(whole).bits, from_int(whole));
    }
}

// Where the predicate accepts a pattern, adding a zero in either order must return the same bits.
// Rejected patterns are not summed; only the final count guards against rejecting too many.
TEST(EeFloat, AValueThatKeepsZeroSumsIsEverySumWithAZero) {
    // Every exponent field with the fractions that the adder's alignment treats apart, either sign,
    // against zeros of either sign with and without fraction bits.
    constexpr std::uint32_t kFractions[] = {0, 1, 0x400000, 0x7FFFFF, 0x2AAAAA};
    // An exponent field of 0 makes each of these a zero, whatever its fraction bits.
    constexpr std::uint32_t kZeros[] = {0, kSignBit, 1, kSignBit | kFractionMask, 0x400000};
    int kept = 0;
    for (std::uint32_t field = 0; field < 256; ++field) {
        for (const std::uint32_t fraction : kFractions) {
            for (const std::uint32_t sign : {0u, kSignBit}) {
                const F x = bits(sign | field << 23 | fraction);
                if (!keeps_zero_sums(x)) {
                    continue;
                }
                // Fields 26 to 254 are 229 values; times 5 fractions and 2 signs that is 2290, and
                // +0 makes 2291. A predicate that accepted nothing would skip each sum and fail
                // only on this count.
                ++kept;
                for (const std::uint32_t zero : kZeros) {
                    ASSERT_EQ((x + bits(zero)).bits, x.bits) << std::hex << x.bits << " " << zero;
                    ASSERT_EQ((bits(zero) + x).bits, x.bits) << std::hex << x.bits << " " << zero;
                    ASSERT_EQ(add(x.bits, zero), x.bits) << std::hex << x.bits << " " << zero;
                }
            }
        }
    }
    // Fields 26 to 254 with each fraction and sign, and +0.
    EXPECT_EQ(kept, 229 * 5 * 2 + 1);
    EXPECT_FALSE(keeps_zero_sums(bits(kSignBit)));
}

// The operands run from 1 up to just below 4, so both exponent parities reach the root. The
// differences are unsigned: one in the wrong direction wraps to a huge number and fails. So a
// product may be one place below the chopped result but never above, and a quotient or root one
// above but never below.
TEST(EeFloat, TheUnitsStayWithinOnePlaceOfTheChoppedResult) {
    std::mt19937 random(3);
    for (int i = 0; i < 50000; ++i) {
        const F a = bits(0x3F800000 + random() % 0x1000000);
        const F b = bits(0x3F800000 + random() % 0x1000000);
        ASSERT_LE(from_double(to_double(a) * to_double(b)) - (a * b).bits, 1u);
        ASSERT_LE((a / b).bits - from_double(to_double(a) / to_double(b)), 1u);
        ASSERT_LE(sqrt(a).bits - from_double(std::sqrt(to_double(a))), 1u);
    }
}

TEST(EeFloat, LastBitsOfTheHardware) {
    // 0x33800000 is 2^-24, half a place above 1 but a whole place below it: the sum chops back to
    // 1, while the difference is exact.
    EXPECT_EQ((kOne + bits(0x33800000)).bits, 0x3F800000u);
    EXPECT_EQ((kOne - bits(0x33800000)).bits, 0x3F7FFFFFu);
    // Multiplication is not commutative in its last bit: the same operands swapped give a result
    // one place lower. Swapping factors in code that must match these bits changes its results.
    EXPECT_EQ((bits(0x3F9F3381) * bits(0x3FB36D51)).bits, 0x3FDF29FDu);
    EXPECT_EQ((bits(0x3FB36D51) * bits(0x3F9F3381)).bits, 0x3FDF29FCu);
    EXPECT_EQ((bits(0x3FDE0D80) * bits(0x3F9784C0)).bits, 0x40036D1Bu);
    EXPECT_EQ((bits(0x3FFFFFFF) * bits(0x3FFFFFFF)).bits, 0x407FFFFEu);
    // The chopped quotient would be 0x3EAAAAAA, so the unit lands one place above it, whereas 10/3
    // below equals its chopped value.
    EXPECT_EQ((kOne / F(3)).bits, 0x3EAAAAABu);
    EXPECT_EQ((kOne / F(7)).bits, 0x3E124925u);
    EXPECT_EQ((F(10) / F(3)).bits, 0x40555555u);
    EXPECT_EQ(sqrt(kTwo).bits, 0x3FB504F3u);
    EXPECT_EQ(sqrt(F(5)).bits, 0x400F1BBDu);
}

// One Flags object runs through all the calls and is not cleared between them, so each check also
// sees what earlier calls raised. Reordering the calls would break the expectations.
TEST(EeFloat, SaturatesAndRaisesStickyFlags) {
    Flags flags;
    // An operand with exponent field 0 counts as zero despite its fraction bits, so the product is
    // an exact zero and raises no underflow.
    EXPECT_EQ(mul(0x00001337, kTwo.bits, &flags), 0u);
    EXPECT_FALSE(flags.overflow || flags.underflow || flags.divide || flags.invalid);
    EXPECT_EQ(mul(kLargest.bits, kTwo.bits, &flags), kLargest.bits);
    EXPECT_TRUE(flags.overflow && !flags.underflow);
    // 2^-100 squared is 2^-200, below the range: the result is zero with underflow, and overflow
    // is still set from the call before.
    EXPECT_EQ(mul(0x0D800000, 0x0D800000, &flags), 0u);
    EXPECT_TRUE(flags.overflow && flags.underflow);
    // Division by zero saturates to the largest magnitude and keeps the sign of the quotient.
    EXPECT_EQ(div(kMinusOne.bits, 0, &flags), 0xFFFFFFFFu);
    EXPECT_TRUE(flags.divide && !flags.invalid);
    // The root is taken of the magnitude, so -4 gives 2, and only the flag tells that the operand
    // was negative.
    EXPECT_EQ(sqrt(F(-4).bits, &flags), kTwo.bits);
    EXPECT_TRUE(flags.invalid);
}

TEST(EeFloat, Conversions) {
    using Limits = std::numeric_limits<float>;
    // A NaN loses its sign, while infinity keeps it and a denormal becomes a zero of its own sign.
    EXPECT_EQ(from_host(-Limits::quiet_NaN()).bits, 0x7FFFFFFFu);
    EXPECT_EQ(from_host(-Limits::infinity()).bits, 0xFFFFFFFFu);
    EXPECT_EQ(from_host(-Limits::denorm_min()).bits, kSignBit);
    EXPECT_EQ(to_host(kLargest), Limits::max());
    // Exponent field 255 holds ordinary numbers here, so this pattern is 2^128, not infinity, and
    // to_int saturates on it.
    EXPECT_EQ(to_double(bits(0x7F800000)), 0x1p128);
    EXPECT_EQ(to_int(bits(0x7F800000)), INT32_MAX);
    EXPECT_EQ(from_int(INT32_MAX, Round::nearest), 0x4F000000u);
    // Above 2^24 the singles are 2 apart, so both odd integers are ties and go to the even
    // fraction: 2^24 + 1 falls to 2^24, and 2^24 + 3 rises to 2^24 + 4.
    EXPECT_EQ(from_int(0x1000001, Round::nearest), 0x4B800000u);
    EXPECT_EQ(from_int(0x1000003, Round::nearest), 0x4B800002u);
    // With 4 fraction bits -1.53 scales to -24.48 and gives -24, where rounding down would give
    // -25. Converting back yields -24/16 = -1.5.
    EXPECT_EQ(to_fixed(from_host(-1.53f).bits, 4), -24);
    EXPECT_EQ(from_fixed(-24, 4), from_host(-1.5f).bits);
}

// A zero keeps its sign and raises nothing; a NaN of either sign becomes the largest positive
// magnitude and raises only the invalid flag, as a value past the top raises only overflow.
TEST(EeFloat, ConversionsOfZerosAndNansFromDoubles) {
    struct Case {
        double value;
        std::uint32_t expected;
        bool invalid;
        bool overflow;
        bool underflow;
    };
    const Case cases[] = {
        {0.0, 0, false, false, false},
        {-0.0, kSignBit, false, false, false},
        {std::numeric_limits<double>::quiet_NaN(), kMagnitudeMask, true, false, false},
        {-std::numeric_limits<double>::quiet_NaN(), kMagnitudeMask, true, false, false},
        {0x1p200, kMagnitudeMask, false, true, false},
        {-0x1p-200, kSignBit, false, false, true},
    };
    for (const Case& c : cases) {
        // The flags are sticky, so each case needs a fresh set; otherwise the NaN rows' invalid
        // flag would show in the rows after them.
        Flags flags;
        EXPECT_EQ(from_double(c.value, Round::chop, &flags), c.expected) << c.value;
        EXPECT_EQ(flags.invalid, c.invalid) << c.value;
        EXPECT_EQ(flags.overflow, c.overflow) << c.value;
        EXPECT_EQ(flags.underflow, c.underflow) << c.value;
    }
}

// The ps2 functions on host floats differ from F in places: two negative zeros sum to +0 instead
// of -0, and the product below is one place above the 0x40036D1B that F gives for the same
// operands.
TEST(EeFloat, HostFloatVariants) {
    EXPECT_EQ((-kZero + -kZero).bits, kSignBit);
    EXPECT_FALSE(std::signbit(ps2::add(-0.0f, -0.0f)));
    const float product = ps2::mul(to_host(0x3FDE0D80u), to_host(0x3F9784C0u));
    EXPECT_EQ(from_host(product).bits, 0x40036D1Cu);
    EXPECT_EQ(ps2::to_int(-1e20f), INT32_MIN);
}

// A root's fraction is remembered under its fraction and its exponent's parity, so the same
// fraction under another exponent of one parity finds the entry, and of the other must not.
TEST(EeFloat, RootsOfOneFractionUnderManyExponentsAgreeWithTheRootUnit) {
    constexpr std::uint32_t kFractions[] = {0x000000, 0x200000, 0x0F1BBD, 0x7FFFFF, 0x3504F3};
    // The order matters: 129 can fill an entry, 131 has the same parity and may reuse it, and 130
    // then asks for the same fraction with the other parity.
    constexpr std::uint32_t kExponents[] = {129, 131, 130, 1, 254, 2, 255, 128};
    for (const std::uint32_t fraction : kFractions) {
        for (const std::uint32_t exponent : kExponents) {
            const std::uint32_t a = exponent << 23 | fraction;
            // An even field means an odd power of two, so one factor of 2 moves into the radicand
            // to let the exponent halve exactly. Field 128 with fraction 0 is 2: the radicand
            // doubles and the result's field is 255 >> 1 = 127.
            const std::uint32_t radicand = mantissa_of(a) << ((exponent & 1) ^ 1);
            const std::uint32_t expected = ((exponent + 127) >> 1) << 23 | units::root(radicand);
            ASSERT_EQ(sqrt(a), expected) << std::hex << a;
            ASSERT_EQ(sqrt(a | kSignBit), expected) << std::hex << a;
        }
    }
}

}  // namespace
}  // namespace trov::ee
