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

}  // namespace
}  // namespace trov::ee
