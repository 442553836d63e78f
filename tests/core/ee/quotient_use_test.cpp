#include "core/ee/quotient_use.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace trov::ee {
namespace {

constexpr std::uint32_t kEdges[] = {
    0x00000000, 0x80000000, 0x00000001, 0x00800000, 0x0C800000, 0x3F800000, 0x3F800001,
    0xBF7FFFFF, 0x3D50D0D1, 0x40400000, 0x7F000000, 0x7F7FFFFF, 0x7F800000, 0xFFFFFFFF,
};

/// A random pattern of a middling exponent, a third of them with a fraction of none or all ones,
/// which are the reciprocals and the fractions whose unit above wraps to none.
std::uint32_t middling(std::mt19937& random) {
    const auto word = static_cast<std::uint32_t>(random());
    const std::uint32_t fractions[] = {word & kFractionMask, word & kFractionMask, 0,
                                       kFractionMask,        word & kFractionMask, 1};
    return (word & kSignBit) | (100 + word % 56) << 23 | fractions[random() % 6];
}

// Where the divider's last bit is settled the plain quotient is the divider's, and where it is
// open the divider's is the plain one or the one whose fraction is one unit above it: over random
// pairs, those of the edges, and every dividend of a stretch under divisors near one and 1.5.
TEST(EePlainQuotient, IsTheDividersOrOneUnitBelowItWhereOpen) {
    const auto check = [](std::uint32_t a, std::uint32_t b) {
        const PlainQuotient q = plain_quotient(a, b);
        const std::uint32_t divided = div(a, b);
        if (q.open) {
            ASSERT_TRUE(divided == q.plain || divided == quotient_above(q.plain))
                << std::hex << a << " / " << b;
        } else {
            ASSERT_EQ(divided, q.plain) << std::hex << a << " / " << b;
        }
    };
    std::mt19937 random(3);
    for (int i = 0; i < 400000; ++i) {
        check(middling(random), middling(random));
    }
    for (const std::uint32_t a : kEdges) {
        for (const std::uint32_t b : kEdges) {
            check(a, b);
        }
    }
    for (const std::uint32_t divisor : {0x3F800001u, 0x3FC00000u, 0xBF7FFFFFu}) {
        for (std::uint32_t dividend = 0x3F800000; dividend < 0x3F800000 + 100000; ++dividend) {
            check(dividend, divisor);
        }
    }
}

// The unit above keeps the sign and the exponent: a fraction of all ones goes to none.
TEST(EePlainQuotient, TheUnitAboveStaysUnderItsExponent) {
    EXPECT_EQ(quotient_above(0x3F800000), 0x3F800001u);
    EXPECT_EQ(quotient_above(0xBF7FFFFF), 0xBF000000u);
    EXPECT_EQ(quotient_above(0x407FFFFE), 0x407FFFFFu);
}

// A quotient read through a comparison, a clamp or a sum with a larger value comes out as the
// divider's quotient does, both where the two quotients it can give agree and where they do not.
TEST(EeWithQuotient, IsTheUseOfTheDividersQuotient) {
    const F limit = bits(0x3E4CCCCD);
    const auto at_most_limit = [limit](F q) { return q <= limit; };
    const auto clamped = [limit](F q) { return q > limit ? limit : q; };
    const auto plus_one = [](F q) { return kOne + q; };
    const auto plain = [](F q) { return q; };
    const auto check = [&](F a, F b) {
        const F q = a / b;
        ASSERT_EQ(with_quotient(a, b, at_most_limit, std::equal_to<>()), at_most_limit(q))
            << std::hex << a.bits << " / " << b.bits;
        ASSERT_EQ(with_quotient(a, b, clamped).bits, clamped(q).bits);
        ASSERT_EQ(with_quotient(a, b, plus_one).bits, plus_one(q).bits);
        ASSERT_EQ(with_quotient(a, b, plain).bits, q.bits);
    };
    std::mt19937 random(11);
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t divisor = middling(random);
        // Dividends that put the quotient near the limit, and any.
        const std::uint32_t near = (bits(limit.bits + random() % 64 - 32) * bits(divisor)).bits;
        check(bits(near), bits(divisor));
        check(bits(middling(random)), bits(divisor));
    }
    for (const std::uint32_t a : kEdges) {
        for (const std::uint32_t b : kEdges) {
            check(bits(a), bits(b));
        }
    }
}

}  // namespace
}  // namespace trov::ee
