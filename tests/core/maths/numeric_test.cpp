/*
 * Compares the number helpers with results that can be worked out by hand or by the standard
 * library. `whole_below` must agree with `std::floor` over signs, fractions, tiny and huge values
 * and infinities. `saturate_cast` is tried at and next to the ends of the integer ranges, and
 * `wrap_index` with indices on both sides of its range and with counts that leave nothing to
 * index.
 */
#include "core/maths/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace trov {
namespace {

TEST(Numeric, WholeBelowIsTheFloorOfEveryKindOfDouble) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // From 2^52 up a double has no fraction bits, so 0x1p52 - 0.5 is the last value below it that
    // rounding down still changes. The tiniest doubles matter by sign: 0x1p-1074 goes to 0 but
    // -0x1p-1074 to -1.
    const double values[] = {0.0,
                             0.25,
                             0.999999,
                             1.0,
                             126.984375,
                             127.015625,
                             -0.25,
                             -1.0,
                             -1.5,
                             -126.984375,
                             0x1p52 - 0.5,
                             -0x1p52 + 0.5,
                             0x1p52,
                             -0x1p52,
                             0x1p52 + 1,
                             -0x1p60,
                             3.4e38,
                             -3.4e38,
                             kInfinity,
                             -kInfinity,
                             0x1p-1074,
                             -0x1p-1074,
                             0x1.fffffffffffffp-1,
                             -0x1.fffffffffffffp-1};
    for (const double value : values) {
        EXPECT_EQ(whole_below(value), std::floor(value)) << value;
    }
    // NaN equals nothing, itself included, so it cannot stand in the table compared above.
    EXPECT_TRUE(std::isnan(whole_below(std::numeric_limits<double>::quiet_NaN())));
    static_assert(whole_below(-0.5) == -1.0);
}

// At each limit, where a float's nearest value to the largest integer lies one above it, and
// a unit either side.
TEST(Numeric, SaturateCastTruncatesAndStopsAtEachLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    EXPECT_EQ(saturate_cast(0x1p31f), kMax);
    // The largest float below 2^31 is 2^31 - 128, which fits an int and so must come through
    // unchanged.
    EXPECT_EQ(saturate_cast(0x1.fffffep30f), 0x7FFFFF80);
    EXPECT_EQ(saturate_cast(-0x1p31f), kMin);
    EXPECT_EQ(saturate_cast(-0x1.000002p31f), kMin);
    EXPECT_EQ(saturate_cast(2147483647.0), kMax);
    EXPECT_EQ(saturate_cast(2147483646.75), 2147483646);
    EXPECT_EQ(saturate_cast(-2147483648.0), kMin);
    EXPECT_EQ(saturate_cast(-2147483647.5), -2147483647);
    EXPECT_EQ(saturate_cast(-0.75f), 0);
    EXPECT_EQ(saturate_cast(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(saturate_cast<std::uint8_t>(255.0f), 255);
    EXPECT_EQ(saturate_cast<std::uint8_t>(256.0f), 255);
    EXPECT_EQ(saturate_cast<std::uint8_t>(-1.0f), 0);
}

TEST(Numeric, WrapIndexGoesRoundFromEitherSideAndGivesZeroForNoCount) {
    // For -4 of 3 the C++ remainder is -1, and adding the count gives 2. A count of zero or less
    // gives 0, as a remainder by zero is undefined.
    const struct {
        int index;
        int count;
        int expected;
    } cases[] = {{0, 3, 0},  {2, 3, 2}, {3, 3, 0}, {-1, 3, 2}, {-3, 3, 0},
                 {-4, 3, 2}, {7, 1, 0}, {5, 0, 0}, {-5, 0, 0}, {4, -2, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(wrap_index(c.index, c.count), c.expected) << c.index << " of " << c.count;
    }
}

}  // namespace
}  // namespace trov
