#include "core/ee/double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace trov::ee {
namespace {

D soft(double x) {
    return {std::bit_cast<std::uint64_t>(x)};
}

TEST(EeDouble, RoundingVariantsMatchTheHostOnOrdinaryNumbers) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> mantissa(-2, 2);
    for (int i = 0; i < 50000; ++i) {
        const double a = std::ldexp(mantissa(random), static_cast<int>(random() % 70) - 35);
        const double b = std::ldexp(mantissa(random), static_cast<int>(random() % 70) - 35);
        const Fp variant = i % 2 ? Fp::denormals : Fp::flushing;
        ASSERT_EQ(add(soft(a), soft(b), variant).bits, soft(a + b).bits);
        ASSERT_EQ(sub(soft(a), soft(b), variant).bits, soft(a - b).bits);
        ASSERT_EQ(mul(soft(a), soft(b), variant).bits, soft(a * b).bits);
        ASSERT_EQ(narrow(soft(a), variant).bits, from_host(static_cast<float>(a)).bits);
        ASSERT_EQ(narrow(soft(a), Fp::chopping).bits, from_double(a));
    }
}

TEST(EeDouble, SpecialValues) {
    const D infinity = soft(std::numeric_limits<double>::infinity());
    EXPECT_EQ((soft(0.0) + soft(-0.0)).bits, soft(0.0).bits);
    EXPECT_EQ((soft(-0.0) + soft(-0.0)).bits, soft(-0.0).bits);
    EXPECT_EQ((soft(-1.5) + soft(1.5)).bits, soft(0.0).bits);
    EXPECT_EQ((infinity - infinity).bits, 0x7FF8000000000000u);
    EXPECT_EQ((infinity * soft(-0.0)).bits, 0x7FF8000000000000u);
    EXPECT_EQ((soft(1e300) * soft(1e300)).bits, infinity.bits);
    EXPECT_EQ(widen(bits(0x7F800000)).bits, infinity.bits);
    EXPECT_EQ(narrow(infinity).bits, 0x7F800000u);
}

TEST(EeDouble, VariantsDifferInDenormalsAndRounding) {
    EXPECT_EQ(narrow(soft(0x1p-127)).bits, 0x00400000u);
    EXPECT_EQ(narrow(soft(0x1p-127), Fp::flushing).bits, 0u);
    EXPECT_EQ((soft(0x1p-1000) * soft(0x1p-30)).bits, soft(0x1p-1030).bits);
    EXPECT_EQ(mul(soft(0x1p-1000), soft(0x1p-30), Fp::flushing).bits, 0u);
    EXPECT_EQ(narrow(soft(0x1.8p128), Fp::flushing).bits, 0x7FC00000u);

    const D almost_one_place = soft((1 - 0x1p-53) * 0x1p-52);
    EXPECT_EQ(add(soft(1), almost_one_place, Fp::flushing).bits, 0x3FF0000000000001u);
    EXPECT_EQ(add(soft(1), almost_one_place, Fp::chopping).bits, soft(1).bits);
}

/// One operation of the library at the edge of a range, and the pattern it gives.
struct EdgeCase {
    const char* what;
    D (*operation)(D, D, Fp);
    double a;
    double b;
    Fp variant;
    std::uint64_t expected;
};

// Results on the smallest normal exponent and just below it, on the largest and just past it,
// a sum whose significand carries into the next place before or after rounding, and an operand
// that lies 63 places below the other, the last place whose loss still leaves a sticky bit.
TEST(EeDouble, ResultsAtTheEdgesOfTheExponentRange) {
    const EdgeCase cases[] = {
        {"1.5 x 2^-1022, the lowest normal exponent", mul, 0x1.8p-1000, 0x1p-22, Fp::denormals,
         0x0018000000000000},
        {"1.5 x 2^-1022, flushing", mul, 0x1.8p-1000, 0x1p-22, Fp::flushing, 0x0018000000000000},
        {"1.5 x 2^-1023, a chopped denormal", mul, 0x1.8p-1000, 0x1p-23, Fp::denormals,
         0x000C000000000000},
        {"1.5 x 2^-1023, flushed", mul, 0x1.8p-1000, 0x1p-23, Fp::flushing, 0},
        {"the smallest denormal", mul, 0x1p-1000, 0x1p-74, Fp::denormals, 1},
        {"half the smallest denormal", mul, 0x1p-1000, 0x1p-75, Fp::denormals, 0},
        {"1.5 x 2^1023, the highest exponent", mul, 0x1.8p1000, 0x1p23, Fp::denormals,
         0x7FE8000000000000},
        {"1.5 x 2^1024, past it", mul, 0x1.8p1000, 0x1p24, Fp::denormals, 0x7FF0000000000000},
        {"1.5 + 0.5, a carry before rounding", add, 1.5, 0.5, Fp::denormals, 0x4000000000000000},
        {"1 + (1 - 2^-53), a carry in rounding", add, 1, 1 - 0x1p-53, Fp::denormals,
         0x4000000000000000},
        {"1 + (1 - 2^-53), chopped", add, 1, 1 - 0x1p-53, Fp::chopping, 0x3FFFFFFFFFFFFFFF},
        {"1 - 2^-63, chopped: the lost bit is sticky", sub, 1, 0x1p-63, Fp::chopping,
         0x3FEFFFFFFFFFFFFF},
        {"1 - 2^-64, chopped: beyond it nothing is", sub, 1, 0x1p-64, Fp::chopping,
         0x3FF0000000000000},
    };
    for (const EdgeCase& edge : cases) {
        EXPECT_EQ(edge.operation(soft(edge.a), soft(edge.b), edge.variant).bits, edge.expected)
            << edge.what;
    }
}

// The single's exponent range, taken from a double: its smallest normal, a denormal, its largest
// and past it, which gives infinity's pattern with denormals and wraps into the exponent field
// 255 without; and a NaN's payload.
TEST(EeDouble, NarrowingAtTheEdgesOfTheSinglesRange) {
    EXPECT_EQ(narrow(soft(0x1.8p-126)).bits, 0x00C00000u);
    EXPECT_EQ(narrow(soft(0x1.8p-126), Fp::flushing).bits, 0x00C00000u);
    EXPECT_EQ(narrow(soft(0x1.8p-127)).bits, 0x00600000u);
    EXPECT_EQ(narrow(soft(0x1.8p-127), Fp::flushing).bits, 0u);
    EXPECT_EQ(narrow(soft(0x1.8p127)).bits, 0x7F400000u);
    EXPECT_EQ(narrow(soft(0x1.8p128)).bits, 0x7F800000u);
    EXPECT_EQ(narrow(soft(0x1.8p128), Fp::chopping).bits, 0x7FC00000u);
    EXPECT_EQ(narrow(soft(0x1.8p129), Fp::chopping).bits, 0x7F800000u);
    EXPECT_EQ(narrow(soft(std::numeric_limits<double>::quiet_NaN())).bits, 0x7FB00000u);
}

}  // namespace
}  // namespace trov::ee
