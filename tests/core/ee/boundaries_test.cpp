// Every unit at the edges of its range: zeros, the flush to zero at the bottom of the exponent
// range, patterns with a zero exponent and fraction bits (which the console takes as zeros), the
// largest magnitudes and both signs, each pair against the units' plain statement. The races
// rarely reach these, and where they do, a later step often hides what went wrong.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/ee/float.h"
#include "tool/ee_tables/reference_units.h"

namespace trov::ee {
namespace {

// Around the floor of each unit's result (a product's exponent fields add up to about 127 there,
// a quotient's differ by about 126), its ceiling, one and the ends of the field.
// An integer's last places lie about field 150 and a 32-bit integer ends at 158.
constexpr std::uint32_t kEdgeFields[] = {0,   1,   2,   3,   62,  63,  64,  65,  66,
                                         125, 126, 127, 128, 129, 150, 151, 157, 158,
                                         189, 190, 191, 192, 252, 253, 254, 255};
constexpr std::uint32_t kEdgeFractions[] = {0, 1, 0x400000, 0x7FFFFF, 0x2AAAAA, 0x35C3A9};

std::vector<std::uint32_t> edge_patterns() {
    std::vector<std::uint32_t> patterns;
    for (const std::uint32_t field : kEdgeFields) {
        for (const std::uint32_t fraction : kEdgeFractions) {
            for (const std::uint32_t sign : {0u, kSignBit}) {
                patterns.push_back(sign | field << 23 | fraction);
            }
        }
    }
    return patterns;
}

const std::vector<std::uint32_t> kEdges = edge_patterns();

std::string pair_text(std::uint32_t a, std::uint32_t b) {
    char text[32];
    std::snprintf(text, sizeof text, "%08X, %08X", a, b);
    return text;
}

bool is_zero_pattern(std::uint32_t a) {
    return exponent_of(a) == 0;
}

/// Whether the product's exponent lies past the top of the range, so that it saturates; a product
/// that comes out at the largest magnitude exactly does not.
bool overflows(std::uint32_t a, std::uint32_t b) {
    if (is_zero_pattern(a) || is_zero_pattern(b)) {
        return false;
    }
    const std::uint64_t product = std::uint64_t{mantissa_of(a)} * mantissa_of(b);
    const auto top = static_cast<int>(product >> 47);
    return static_cast<int>(exponent_of(a) + exponent_of(b)) + top - 127 > 255;
}

TEST(EeBoundaries, ProductsFlushAndSaturateAsTheMultiplierDoes) {
    for (const std::uint32_t a : kEdges) {
        for (const std::uint32_t b : kEdges) {
            const std::uint32_t expected = reference::mul(a, b);
            ASSERT_EQ((bits(a) * bits(b)).bits, expected) << pair_text(a, b);
            Flags flags;
            ASSERT_EQ(mul(a, b, &flags), expected) << pair_text(a, b);
            const bool flushed =
                !is_zero_pattern(a) && !is_zero_pattern(b) && is_zero_pattern(expected);
            ASSERT_EQ(flags.underflow, flushed) << pair_text(a, b);
            ASSERT_EQ(flags.overflow, overflows(a, b)) << pair_text(a, b);
        }
    }
}

TEST(EeBoundaries, SumsAndDifferencesFlushAndSaturateAsTheAdderDoes) {
    for (const std::uint32_t a : kEdges) {
        for (const std::uint32_t b : kEdges) {
            const std::uint32_t sum = reference::add(a, b);
            const std::uint32_t difference = reference::add(a, b ^ kSignBit);
            ASSERT_EQ((bits(a) + bits(b)).bits, sum) << pair_text(a, b);
            ASSERT_EQ(add(a, b), sum) << pair_text(a, b);
            ASSERT_EQ((bits(a) - bits(b)).bits, difference) << pair_text(a, b);
            ASSERT_EQ(sub(a, b), difference) << pair_text(a, b);
        }
    }
}

TEST(EeBoundaries, QuotientsFlushSaturateAndFlagAsTheDividerDoes) {
    for (const std::uint32_t a : kEdges) {
        for (const std::uint32_t b : kEdges) {
            const std::uint32_t expected = reference::div(a, b);
            ASSERT_EQ((bits(a) / bits(b)).bits, expected) << pair_text(a, b);
            Flags flags;
            ASSERT_EQ(div(a, b, &flags), expected) << pair_text(a, b);
            const bool by_zero = is_zero_pattern(b);
            ASSERT_EQ(flags.divide, by_zero && !is_zero_pattern(a)) << pair_text(a, b);
            ASSERT_EQ(flags.invalid, by_zero && is_zero_pattern(a)) << pair_text(a, b);
            ASSERT_EQ(rsqrt(bits(a), bits(b)).bits, reference::div(a, reference::sqrt(b)))
                << pair_text(a, b);
        }
    }
}

/// The inverse of 2^`power` modulo an odd `modulus`: 2's is (modulus + 1) / 2.
std::uint64_t inverse_power_of_two(std::uint64_t modulus, int power) {
    const std::uint64_t half = (modulus + 1) / 2;
    std::uint64_t inverse = 1;
    for (int i = 0; i < power; ++i) {
        inverse = inverse * half % modulus;
    }
    return inverse;
}

/// The least mantissa whose quotient by the mantissa `divisor`, scaled as the divider scales it
/// (by 2^24 below one, 2^23 from one up), leaves `remainder`; zero where none does. With the
/// divisor 2^k times an odd m, the scaled dividend's remainder is 2^k times that of its multiple
/// of 2^-k by m, so only a remainder of k trailing zeros is left.
std::uint32_t dividend_leaving(std::uint32_t divisor, bool below_one, std::uint64_t remainder) {
    const int zeros = std::countr_zero(divisor);
    const std::uint64_t odd = divisor >> zeros;
    if (remainder % (std::uint64_t{1} << zeros) != 0) {
        return 0;
    }
    const int scale = below_one ? 24 : 23;
    const std::uint64_t least =
        (remainder >> zeros) % odd * inverse_power_of_two(odd, scale - zeros) % odd;
    const std::uint64_t lowest = below_one ? 0x800000 : divisor;
    const std::uint64_t beyond = below_one ? divisor : 0x1000000;
    const std::uint64_t dividend =
        least < lowest ? least + (lowest - least + odd - 1) / odd * odd : least;
    return dividend < beyond ? static_cast<std::uint32_t>(dividend) : 0;
}

// Within the range, the divider's own edges: below one the plain truncated quotient serves while
// its remainder lies under 2^22 and under the divisor less 2^23, from one up while it lies under
// the divisor less 2^22. The quotients whose remainders lie at each bound and a unit either side,
// under many divisors, against the divider's plain statement.
TEST(EeBoundaries, QuotientsWhoseRemaindersLieAtThePlainQuotientsBoundsAreTheDividers) {
    struct Bound {
        bool below_one;
        std::uint64_t remainder;
    };
    std::mt19937 random(29);
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t divisor = 0x800000 | (random() & 0x7FFFFF);
        const Bound bounds[] = {
            {true, 0x400000}, {true, divisor - 0x800000}, {false, divisor - 0x400000}};
        for (const Bound& bound : bounds) {
            for (const std::uint64_t remainder :
                 {bound.remainder - 1, bound.remainder, bound.remainder + 1}) {
                const std::uint32_t dividend =
                    dividend_leaving(divisor, bound.below_one, remainder);
                if (dividend == 0) {
                    continue;
                }
                const std::uint32_t a = 0x3F800000 | (dividend & kFractionMask);
                const std::uint32_t b = 0x3F800000 | (divisor & kFractionMask);
                const std::uint32_t expected = reference::div(a, b);
                ASSERT_EQ(div(a, b), expected) << pair_text(a, b);
                ASSERT_EQ((bits(a) / bits(b)).bits, expected) << pair_text(a, b);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 40000);
}

TEST(EeBoundaries, RootsTakeTheMagnitudeAndFlagANegativeValue) {
    for (const std::uint32_t a : kEdges) {
        Flags flags;
        ASSERT_EQ(sqrt(bits(a)).bits, reference::sqrt(a)) << pair_text(a, 0);
        ASSERT_EQ(sqrt(a, &flags), reference::sqrt(a)) << pair_text(a, 0);
        ASSERT_EQ(flags.invalid, !is_zero_pattern(a) && (a & kSignBit) != 0) << pair_text(a, 0);
    }
}

// A product that overflows is the result by itself, whatever the accumulator holds.
TEST(EeBoundaries, MultiplyAddsLetAnOverflowingProductStandAlone) {
    const std::uint32_t accumulators[] = {0,          kSignBit,   0x00800001,
                                          0x3F8A5C3B, 0xFF7FFFFF, 0x7FFFFFFF};
    for (const std::uint32_t acc : accumulators) {
        for (const std::uint32_t a : kEdges) {
            for (const std::uint32_t b : kEdges) {
                const std::uint32_t product = reference::mul(a, b);
                const bool saturated = overflows(a, b);
                const std::uint32_t sum = saturated ? product : reference::add(acc, product);
                const std::uint32_t negated = product ^ kSignBit;
                const std::uint32_t difference = saturated ? negated : reference::add(acc, negated);
                ASSERT_EQ(madd(bits(acc), bits(a), bits(b)).bits, sum) << pair_text(a, b);
                ASSERT_EQ(madd(acc, a, b), sum) << pair_text(a, b);
                ASSERT_EQ(msub(bits(acc), bits(a), bits(b)).bits, difference) << pair_text(a, b);
                ASSERT_EQ(msub(acc, a, b), difference) << pair_text(a, b);
            }
        }
    }
}

// Every zero is equal to every other, whatever its sign and fraction bits.
TEST(EeBoundaries, ComparisonsOrderByValueWithEveryZeroEqual) {
    for (const std::uint32_t a : kEdges) {
        for (const std::uint32_t b : kEdges) {
            const std::int32_t x = reference::order_key(a);
            const std::int32_t y = reference::order_key(b);
            ASSERT_EQ(compare(a, b), (x > y) - (x < y)) << pair_text(a, b);
            ASSERT_EQ(bits(a) < bits(b), x < y) << pair_text(a, b);
            ASSERT_EQ(bits(a) > bits(b), x > y) << pair_text(a, b);
            ASSERT_EQ(bits(a) <= bits(b), x <= y) << pair_text(a, b);
            ASSERT_EQ(bits(a) >= bits(b), x >= y) << pair_text(a, b);
            ASSERT_EQ(bits(a) == bits(b), x == y) << pair_text(a, b);
            ASSERT_EQ(bits(a) != bits(b), x != y) << pair_text(a, b);
            ASSERT_EQ(max(bits(a), bits(b)).bits, x < y ? b : a) << pair_text(a, b);
            ASSERT_EQ(min(bits(a), bits(b)).bits, x > y ? b : a) << pair_text(a, b);
        }
    }
}

/// The host float nearest a console value: a signed zero, the value, or the largest finite one.
std::uint32_t host_pattern(std::uint32_t a) {
    if (is_zero_pattern(a)) {
        return a & kSignBit;
    }
    return exponent_of(a) == 255 ? (a & kSignBit) | 0x7F7FFFFF : a;
}

// Cut toward zero and saturated from 2^31 on; every zero pattern is 0, and the host's float is
// the nearest finite one.
TEST(EeBoundaries, ConversionsToIntegersChopAndSaturate) {
    for (const std::uint32_t a : kEdges) {
        const double value = is_zero_pattern(a) ? 0 : std::trunc(to_double(a));
        const std::int32_t expected = value >= 0x1p31   ? INT32_MAX
                                      : value < -0x1p31 ? INT32_MIN
                                                        : static_cast<std::int32_t>(value);
        ASSERT_EQ(to_int(bits(a)), expected) << pair_text(a, 0);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(to_host(bits(a))), host_pattern(a))
            << pair_text(a, 0);
    }
}

/// An integer's magnitude as a console float, from its bits alone: its top 24 bits, the rest
/// dropped or, rounding to nearest, rounded half to even, a carry lifting the exponent.
std::uint32_t integer_pattern(std::int64_t value, Round round) {
    if (value == 0) {
        return 0;
    }
    const std::uint32_t sign = value < 0 ? kSignBit : 0;
    const auto magnitude = static_cast<std::uint64_t>(value < 0 ? -value : value);
    int top = std::bit_width(magnitude) - 1;
    if (top <= 23) {
        const auto mantissa = static_cast<std::uint32_t>(magnitude << (23 - top));
        return sign | static_cast<std::uint32_t>(127 + top) << 23 | (mantissa & kFractionMask);
    }
    const int dropped = top - 23;
    std::uint64_t mantissa = magnitude >> dropped;
    if (round == Round::nearest) {
        const std::uint64_t rest = magnitude & ((std::uint64_t{1} << dropped) - 1);
        const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
        mantissa += rest > half || (rest == half && (mantissa & 1) != 0);
        if (mantissa >> 24 != 0) {
            mantissa >>= 1;
            ++top;
        }
    }
    return sign | static_cast<std::uint32_t>(127 + top) << 23 |
           (static_cast<std::uint32_t>(mantissa) & kFractionMask);
}

// Every integer up to 2^24 is exact; past it the last places go, a tie rounding to the even one
// and 2^25 - 1 rounding up into the next binade; the ends of the 32-bit range and values of no
// pattern, of both signs.
TEST(EeBoundaries, IntegersKeepTheirTopTwentyFourBits) {
    constexpr std::int64_t kMagnitudes[] = {
        0,          1,          2,          3,          0xFFFFFF,   0x1000000, 0x1000001,
        0x1000002,  0x1000003,  0x1FFFFFF,  0x2000001,  0x2000002,  0x2000006, 0x35C3A9F1,
        0x0ABCDEF7, 0x7FFFFF80, 0x7FFFFFBF, 0x7FFFFFC0, 0x7FFFFFFF, 0x80000000};
    for (const std::int64_t magnitude : kMagnitudes) {
        for (const std::int64_t value : {magnitude, -magnitude}) {
            if (value < INT32_MIN || value > INT32_MAX) {
                continue;
            }
            const auto i = static_cast<std::int32_t>(value);
            const std::uint32_t chopped = integer_pattern(value, Round::chop);
            ASSERT_EQ(F(i).bits, chopped) << value;
            ASSERT_EQ(from_int(i), chopped) << value;
            ASSERT_EQ(from_int(i, Round::nearest), integer_pattern(value, Round::nearest)) << value;
        }
    }
}

// A double past either end of the range: below the smallest magnitude it flushes to a zero of its
// sign, past the largest it saturates, each raising its flag; a rounding that carries over an end
// decides which side the result lies on.
TEST(EeBoundaries, DoublesFlushAndSaturateAtTheEndsOfTheRange) {
    struct Case {
        double value;
        Round round;
        std::uint32_t expected;
        bool overflow;
        bool underflow;
    };
    const double smallest = 0x1p-126;
    const double below_smallest = std::nextafter(smallest, 0.0);
    const double largest = to_double(kMagnitudeMask);
    const double half_unit_above_largest = largest + 0x1p104;
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {smallest, Round::chop, 0x00800000, false, false},
        {-smallest, Round::chop, 0x80800000, false, false},
        {below_smallest, Round::chop, 0, false, true},
        {-below_smallest, Round::chop, kSignBit, false, true},
        {below_smallest, Round::nearest, 0x00800000, false, false},
        {0x1p-1074, Round::chop, 0, false, true},
        {-0x1p-1074, Round::nearest, kSignBit, false, true},
        {largest, Round::chop, kMagnitudeMask, false, false},
        {-largest, Round::nearest, kSignBit | kMagnitudeMask, false, false},
        {half_unit_above_largest, Round::chop, kMagnitudeMask, false, false},
        {half_unit_above_largest, Round::nearest, kMagnitudeMask, true, false},
        {0x1p129, Round::chop, kMagnitudeMask, true, false},
        {-0x1p129, Round::chop, kSignBit | kMagnitudeMask, true, false},
        {infinity, Round::chop, kMagnitudeMask, true, false},
        {-infinity, Round::nearest, kSignBit | kMagnitudeMask, true, false},
    };
    for (const Case& c : cases) {
        Flags flags;
        EXPECT_EQ(from_double(c.value, c.round, &flags), c.expected) << c.value;
        EXPECT_EQ(flags.overflow, c.overflow) << c.value;
        EXPECT_EQ(flags.underflow, c.underflow) << c.value;
        EXPECT_FALSE(flags.invalid || flags.divide) << c.value;
    }
}

// A host float within the range keeps its pattern; a denormal becomes a zero of its sign, an
// infinity the largest magnitude of its sign and a NaN of either sign the largest positive one.
TEST(EeBoundaries, HostFloatsKeepTheirPatternWithinTheRange) {
    struct Case {
        std::uint32_t host;
        std::uint32_t expected;
    };
    constexpr Case kCases[] = {
        {0x00000000, 0x00000000}, {0x80000000, 0x80000000}, {0x00000001, 0x00000000},
        {0x80000001, 0x80000000}, {0x007FFFFF, 0x00000000}, {0x807FFFFF, 0x80000000},
        {0x00800000, 0x00800000}, {0x80800000, 0x80800000}, {0x3FA66666, 0x3FA66666},
        {0x7F7FFFFF, 0x7F7FFFFF}, {0xFF7FFFFF, 0xFF7FFFFF}, {0x7F800000, 0x7FFFFFFF},
        {0xFF800000, 0xFFFFFFFF}, {0x7FC00000, 0x7FFFFFFF}, {0xFFC00000, 0x7FFFFFFF},
        {0x7F800001, 0x7FFFFFFF}, {0xFFFFFFFF, 0x7FFFFFFF},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(from_host(std::bit_cast<float>(c.host)).bits, c.expected) << pair_text(c.host, 0);
    }
}

}  // namespace
}  // namespace trov::ee
