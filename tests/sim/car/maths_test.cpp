#include <gtest/gtest.h>

#include <vector>

#include "sim/car/angles.h"
#include "sim/car/arithmetic.h"
#include "sim/car/axes.h"
#include "sim/car/tables/condition.h"
#include "sim/car/tables/table.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

using ee::bits;
using ee::to_host;

constexpr Program kMain = Program::ntsc_u;
constexpr Program kStepwise = Program::ntsc_j;
constexpr Program kLate = Program::vexlin4;

TEST(Angles, WrapMatchesKnownBits) {
    const struct {
        F angle;
        Program program;
        std::uint32_t expected;
    } cases[] = {
        {F(4), kMain, 0xC0121FB6},
        {F(4), kStepwise, 0xC0121FB6},
        {F(4), kLate, 0xC0121FB4},
        {F(100), kMain, 0xBF07ED00},
        {F(100), kStepwise, 0xBF07EDC0},
        {F(100), kLate, 0xBF07EC80},
        {F(-100), kMain, 0x3F07ED00},
        {F(10), kMain, 0xC0243F68},
        {F(10), kStepwise, 0xC0243F6C},
        {ee::kPi, kMain, 0xC0490FDB},
        {ee::kPi, kStepwise, 0xC0490FDB},
        {ee::kPi, kLate, 0xC0490FD9},
        {-ee::kPi, kMain, 0xC0490FDB},
        {-ee::kPi, kStepwise, 0xC0490FDB},
        {-ee::kPi, kLate, 0x40490FD9},
        {bits(0x4116CBE4), kMain, 0x40490FDA},
        {bits(0x4116CBE5), kMain, 0xC0490FD4},
        {bits(0xC116CBE4), kMain, 0xC0490FDA},
        {bits(0xC116CBE5), kMain, 0x40490FD4},
        {bits(0x4116CBE3), kLate, 0x40490FD8},
        {bits(0x4116CBE4), kLate, 0xC0490FD4},
        {bits(0xC116CBE3), kLate, 0xC0490FD8},
        {bits(0xC116CBE4), kLate, 0x40490FD4},
        {-kZero, kStepwise, 0x80000000},
        {bits(0x40490FDA), kMain, 0x40490FDA},
        {bits(0xC0490FD8), kLate, 0xC0490FD8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(angle_wrap(c.angle, c.program).bits, c.expected) << to_host(c.angle);
    }
}

TEST(Angles, DiffMatchesKnownBits) {
    EXPECT_EQ(angle_diff(F(3), F(-3), kMain).bits, 0xBE90FDB0);
    EXPECT_EQ(angle_diff(F(3), F(-3), kLate).bits, 0xBE90FDA0);
    EXPECT_EQ(angle_diff(F(-3), F(3), kMain).bits, 0x3E90FDB0u);
    EXPECT_EQ(angle_diff(F(7), F(-7), kStepwise).bits, 0x3FB78128u);
    // A difference of a half turn either way is the negative one.
    EXPECT_EQ(angle_diff(kZero, -ee::kPi, kMain).bits, 0xC0490FDBu);
    EXPECT_EQ(angle_diff(-ee::kPi, kZero, kMain).bits, 0xC0490FDBu);
}

TEST(Angles, StepwiseWrapEndsForHugeAngles) {
    for (const F angle : {F(1 << 27), F(-(1 << 30)), ee::kLargest, -ee::kLargest}) {
        EXPECT_TRUE(ee::abs(angle_wrap(angle, kStepwise)) <= ee::kPi);
    }
}

// An angle of 2^16 or more is first brought within a turn by the host's exact remainder; one a unit
// below it is left to the wrap's own steps.
TEST(Angles, ARunawayAngleUnwindsFromTwoToTheSixteenth) {
    const F turn = bits(0x40C90FDB);
    const F runaway = F(65536);
    const struct {
        F angle;
        std::uint32_t expected;
    } cases[] = {
        {runaway, 0x401806EC},
        {-runaway, 0xC01806EC},
        {bits(runaway.bits - 1), runaway.bits - 1},
        {-bits(runaway.bits - 1), (-bits(runaway.bits - 1)).bits},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unwind_runaway(c.angle, turn).bits, c.expected) << to_host(c.angle);
    }
}

// A slip angle of a quarter turn to the bit, either way, folds to a quarter turn facing back; one
// a unit short of it still faces forward. The quarter turn's last bit is each program's own.
TEST(Angles, FoldTurnsTheQuarterTurnsThemselvesBack) {
    for (const Program program : {kMain, kLate}) {
        const Behaviour behaviour = Behaviour::of(program);
        const F quarter = kQuarterTurn(behaviour);
        const F short_of = bits(quarter.bits - 1);
        const struct {
            F angle;
            F folded;
            F direction;
        } cases[] = {
            {quarter, quarter, kMinusOne},
            {-quarter, quarter, kMinusOne},
            {short_of, short_of, kOne},
            {-short_of, short_of, kMinusOne},
        };
        for (const auto& c : cases) {
            F direction;
            EXPECT_EQ(slip_angle_fold(behaviour, c.angle, direction).bits, c.folded.bits)
                << to_host(c.angle);
            EXPECT_EQ(direction.bits, c.direction.bits) << to_host(c.angle);
        }
    }
}

TEST(Angles, FoldMirrorsEachQuadrant) {
    const float cases[][3] = {
        {0.3f, 0.3f, 1}, {-0.3f, 0.3f, -1}, {3, 0.14159f, -1}, {-3, 0.14159f, 1}};
    for (const auto& [angle, folded, sign] : cases) {
        F direction;
        EXPECT_NEAR(to_host(slip_angle_fold({}, ee::from_host(angle), direction)), folded, 1e-5);
        EXPECT_EQ(to_host(direction), sign);
    }
}

TEST(Axes, AreOrthonormalAndTurnTheDocumentedWay) {
    Vec3 fwd, lat, up;
    euler_axes(kZero, kZero, kZero, fwd, lat, up);
    EXPECT_EQ(fwd.y.bits, 0x3F800000u);
    EXPECT_EQ(lat.x.bits, 0x3F800000u);
    EXPECT_EQ(lat.z.bits, 0x80000000u);
    EXPECT_EQ(up.z.bits, 0x3F800000u);

    euler_axes(kQuarter, kHalf, kThreeQuarters, fwd, lat, up);
    EXPECT_TRUE(negative(fwd.x) && positive(fwd.z) && negative(lat.z));
    const Vec3 axes[] = {fwd, lat, up};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(to_host(summed_dot(axes[i], axes[j])), i == j, 1e-4);
        }
    }
}

// Where the two values are equal a choice keeps the operand it names, which for the two zeros is
// the one whose sign it passes on: the lesser of two is the second unless the first is smaller,
// a value at its limit stays itself, and so it does at either end of a symmetric limit.
TEST(Arithmetic, AChoiceBetweenEqualValuesKeepsItsNamedOperand) {
    const F plus = kZero;
    const F minus = -kZero;
    EXPECT_EQ(lesser(plus, minus).bits, minus.bits);
    EXPECT_EQ(lesser(minus, plus).bits, plus.bits);
    EXPECT_EQ(at_most(minus, plus).bits, minus.bits);
    EXPECT_EQ(at_most(plus, minus).bits, plus.bits);
    EXPECT_EQ(clamp_symmetric(minus, plus).bits, minus.bits);
    EXPECT_EQ(clamp_symmetric(plus, minus).bits, plus.bits);
    EXPECT_EQ(clamp_symmetric(plus, plus).bits, plus.bits);
}

TEST(Table, BothLookupsInterpolateAndHoldTheirEnds) {
    Table<16> squares{.n = 12};
    for (int i = 0; i < 16; ++i) {
        squares.x[i] = F(2 * i);
        squares.y[i] = F(i * i);
    }
    for (int x = -3; x < 30; ++x) {
        const int held = std::clamp(x, 0, 22);
        const int knot = held / 2;
        const float expected = knot * knot + (held % 2) * (knot + 0.5f);
        EXPECT_FLOAT_EQ(to_host(lookup(squares, F(x))), expected);
        EXPECT_FLOAT_EQ(to_host(lookup_bisect(squares, F(x))), expected);
    }
    squares.n = 30000;
    EXPECT_EQ(to_host(lookup(squares, F(99))), 225);
    squares.n = -1;
    EXPECT_EQ(to_host(lookup_bisect(squares, F(99))), 0);
}

TEST(Table, APlaceAmongThePointsGivesEveryCurveOverThemItsOwnLookup) {
    // Widths and rises of many bits, so that the quotients reach the divider's model.
    Table<8> first{.n = 6};
    Table<8> second{.n = 6};
    for (int i = 0; i < 8; ++i) {
        first.x[i] = F(3 * i * i) * bits(0x3F9D89D9) - F(7);  // 1.23077
        first.y[i] = F(i % 3) * bits(0x40490FDB);             // pi
        second.x[i] = first.x[i];
        second.y[i] = F(i * i) * bits(0xBEAAAAAB) + F(i);  // -1/3
    }
    for (int step = -40; step < 200; ++step) {
        const F v = F(step) * bits(0x3E4CCCCD) - F(9);  // 0.2
        const CurvePlace place = place_among(first, v);
        EXPECT_EQ(value_at(place, first).bits, lookup(first, v).bits) << step;
        EXPECT_EQ(value_at(place, second).bits, lookup(second, v).bits) << step;
    }

    EXPECT_TRUE(same_abscissas(first, second));
    second.x[7] = F(1000);
    EXPECT_TRUE(same_abscissas(first, second)) << "a point beyond those in use";
    second.x[5].bits += 1;
    EXPECT_FALSE(same_abscissas(first, second));
    second.x[5] = first.x[5];
    second.n = 5;
    EXPECT_FALSE(same_abscissas(first, second));
}

// A search compares the patterns rather than their values: it must place a value as the float
// unit's comparisons do for every sign and at the edges of the range, zeros and the patterns of a
// zero exponent among them.
TEST(Table, AValueFindsItsPlaceAsTheComparisonsOrderIt) {
    const std::uint32_t magnitudes[] = {0x00000000, 0x00000001, 0x007FFFFF, 0x00800000,
                                        0x00800001, 0x3F7FFFFF, 0x3F800000, 0x3F800001,
                                        0x4B3C614E, 0x7F7FFFFF, 0x7FFFFFFE};
    std::vector<F> patterns;
    for (const std::uint32_t magnitude : magnitudes) {
        patterns.push_back(bits(magnitude));
        patterns.push_back(bits(magnitude | 0x80000000));
    }
    Table<3> curve{.n = 3, .y = {F(1), F(2), F(4)}};
    for (const F point : patterns) {
        // The middle point alone decides where every value but the ends' own lies.
        curve.x = {bits(0xFFFFFFFF), point, bits(0x7FFFFFFF)};
        for (const F v : patterns) {
            const CurvePlace place = place_among(curve, v);
            const int expected = curve.x[0] >= v ? 0 : v >= point ? 2 : 1;
            EXPECT_EQ(place.point, expected) << std::hex << v.bits << " among " << point.bits;
            EXPECT_EQ(place.inside, expected != 0);
            EXPECT_EQ(lookup(curve, v).bits, value_at(place, curve).bits) << std::hex << v.bits;
        }
    }
}

// Flat intervals, where no divide runs: the zero the console's product and quotient would make
// keeps its signs, of the value into the interval too, and a width that flushes to zero still
// divides, to the largest magnitude.
TEST(Table, AFlatIntervalAddsTheZeroTheDivideWouldMake) {
    const F kMinusZero = bits(0x80000000);
    const F kTiny = bits(0x00800000);  // the smallest magnitude, 2^-126
    struct Case {
        Table<4> curve;
        F v;
    };
    const Case cases[] = {
        {{.n = 4, .x = {F(-1), kZero, F(1), F(2)}, .y = {kMinusZero, kMinusZero, kMinusZero, F(7)}},
         kMinusZero},
        {{.n = 4, .x = {F(-1), kZero, F(1), F(2)}, .y = {kMinusZero, kMinusZero, kZero, F(7)}},
         bits(0x3F000000)},
        {{.n = 3, .x = {kTiny, bits(0x00C00000), F(1)}, .y = {F(3), F(3), F(5)}}, bits(0x00A00000)},
        {{.n = 3, .x = {F(-4), F(4), F(8)}, .y = {bits(0xC0400000), bits(0xC0400000), F(5)}}, F(1)},
    };
    for (const Case& c : cases) {
        const int e = c.curve.x[1] > c.v ? 1 : 2;
        const F into = c.v - c.curve.x[e - 1];
        const F rise = c.curve.y[e] - c.curve.y[e - 1];
        const F run = c.curve.x[e] - c.curve.x[e - 1];
        const F expected = c.curve.y[e - 1] + (into * rise) / run;
        EXPECT_EQ(lookup(c.curve, c.v).bits, expected.bits) << std::hex << c.v.bits;
        EXPECT_EQ(value_at(place_among(c.curve, c.v), c.curve).bits, expected.bits);
        EXPECT_EQ(lookup_bisect(c.curve, c.v).bits, expected.bits);
    }
}

TEST(Condition, FollowsWearAndOil) {
    const Condition c = condition_params({30, 40, 80, 20, 60, 10, 50, 20, 0}, false);
    const struct {
        int wear, oil;
        float expected;
    } cases[] = {
        {-400000, 0, 0.96f}, {-150000, 0, 0.98f}, {800000, 0, 1},       {900000, 0, 0.97f},
        {1000000, 0, 0.94f}, {0, -300000, 1.05f}, {0, -100000, 1.025f},
    };
    for (const auto& [wear, oil, expected] : cases) {
        EXPECT_NEAR(to_host(condition_factor({}, c, F(wear), F(oil))), expected, 1e-5);
        EXPECT_EQ(to_host(condition_factor(Behaviour::of(kLate), c, F(wear), F(oil))), 1);
    }
}

}  // namespace
}  // namespace trov::sim::exact
