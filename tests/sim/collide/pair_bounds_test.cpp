#include "sim/collide/pair_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace trov::sim::collide::exact {
namespace {

using ee::from_host;

/// The console's own tests that the bounds stand before.
bool console_beyond(F reach_sq, Vec2 a, Vec2 b) {
    const Vec2 away = b - a;
    return reach_sq < dot(away, away);
}

bool console_boxes_meet(const Body& self, const Body& other) {
    const F span_x = other.box_max_x - self.box_min_x;
    const F span_y = other.box_max_y - self.box_min_y;
    return span_x >= kZero && span_y >= kZero && other.box_w + self.box_w >= span_x &&
           other.box_h + self.box_h >= span_y;
}

// Distances within a few parts in ten thousand of the reach, half of them within a few in a
// million, where chopping decides, in a field of a few kilometres, plainly beyond it or within it.
TEST(PairBounds, BeyondOrWithinOnlyWhereTheConsoleDistanceIsSo) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-2000, 2000);
    std::uniform_real_distribution<double> reach(0.01, 2000);
    std::uniform_real_distribution<double> angle(0, 6.283);
    std::uniform_real_distribution<double> excess(-0x1p-12, 0x1p-12);
    std::uniform_real_distribution<double> close(-0x1p-19, 0x1p-19);
    int plainly = 0;
    int within = 0;
    int left_to_the_console = 0;
    for (int i = 0; i < 200000; ++i) {
        const double r = reach(random);
        const double length = std::sqrt(r * r * (1 + (i % 2 ? close(random) : excess(random))));
        const double turn = angle(random);
        const double ax = place(random);
        const double ay = place(random);
        const Vec2 a{from_host(static_cast<float>(ax)), from_host(static_cast<float>(ay))};
        const Vec2 b{from_host(static_cast<float>(ax + length * std::cos(turn))),
                     from_host(static_cast<float>(ay + length * std::sin(turn)))};
        const F reach_sq = from_host(static_cast<float>(r * r));
        if (plainly_within(reach_sq, a, b)) {
            ++within;
            ASSERT_FALSE(console_beyond(reach_sq, a, b)) << i;
        }
        if (plainly_beyond(reach_sq, a, b)) {
            ++plainly;
            ASSERT_TRUE(console_beyond(reach_sq, a, b)) << i;
        } else if (console_beyond(reach_sq, a, b)) {
            ++left_to_the_console;
        }
    }
    EXPECT_GT(plainly, 40000);
    EXPECT_GT(within, 40000);
    EXPECT_GT(left_to_the_console, 0);
}

// Where one coordinate is large and the other's difference loses its low bits, the console's
// square of a distance can end above the exact square, and so above a reach that the exact
// distance lies within: only the margin keeps the host from calling such a pair within reach.
TEST(PairBounds, AConsoleSquareAboveTheExactOneIsLeftToTheConsole) {
    const struct {
        Vec2 a, b;
        F reach_sq;
    } cases[] = {
        {{ee::bits(0x440071BB), ee::bits(0x3F990716)},
         {ee::bits(0x403FCBEC), ee::bits(0x405D0485)},
         ee::bits(0x487EC962)},
        {{ee::bits(0x44AB5BE0), ee::bits(0x3F066A31)},
         {ee::bits(0x4003D2FF), ee::bits(0x401B9B1F)},
         ee::bits(0x49E4B781)},
    };
    for (const auto& c : cases) {
        const double dx = ee::to_host(c.b.x) - double{ee::to_host(c.a.x)};
        const double dy = ee::to_host(c.b.y) - double{ee::to_host(c.a.y)};
        ASSERT_LT(dx * dx + dy * dy, ee::to_host(c.reach_sq));
        ASSERT_TRUE(console_beyond(c.reach_sq, c.a, c.b));
        EXPECT_FALSE(plainly_within(c.reach_sq, c.a, c.b));
    }
}

TEST(PairBounds, ValuesOutOfRangeAreLeftToTheConsole) {
    const Vec2 origin{kZero, kZero};
    const Vec2 far{F(1000), F(0)};
    const F huge = ee::bits(0x5F800000);  // 2^64
    const F top = ee::bits(0x7F800000);   // 2^128, beyond a host float
    const F top_and_half = ee::bits(0x7FC00000);
    EXPECT_TRUE(plainly_beyond(F(1), origin, far));
    EXPECT_FALSE(plainly_beyond(kZero, origin, far));
    EXPECT_FALSE(plainly_beyond(F(-1), origin, far));
    EXPECT_FALSE(plainly_beyond(ee::bits(0x00400000), origin, far));  // a zero pattern
    EXPECT_FALSE(plainly_beyond(huge, origin, far));
    // Where the console saturates, the largest value is beyond any moderate reach.
    const struct {
        Vec2 a, b;
    } extremes[] = {
        {origin, {huge, kZero}},
        {{top, kZero}, {top_and_half, kZero}},
        {{-top_and_half, kZero}, {top_and_half, kZero}},
        {{kZero, -top}, {kZero, huge}},
    };
    for (const auto& c : extremes) {
        if (plainly_beyond(F(1), c.a, c.b)) {
            EXPECT_TRUE(console_beyond(F(1), c.a, c.b)) << ee::to_host(c.a.x);
        }
        // The host cuts the top exponent's values to its largest, which may put them together.
        EXPECT_FALSE(plainly_within(F(1), c.a, c.b)) << ee::to_host(c.a.x);
        EXPECT_FALSE(plainly_within(F(1), {c.a.y, c.a.x}, {c.b.y, c.b.x})) << ee::to_host(c.a.x);
    }
    EXPECT_TRUE(plainly_within(F(1), origin, {kHalf, kHalf}));
    EXPECT_FALSE(plainly_within(huge, origin, {kHalf, kHalf}));

    // A difference too small for the console to keep is a zero, which the boxes' test takes as
    // touching.
    Body self;
    Body other;
    self.box_min_x = self.box_min_y = ee::bits(0x00C00000);    // 1.5 * 2^-126
    other.box_max_x = other.box_max_y = ee::bits(0x00800000);  // 2^-126
    const auto neither_apart = [&] {
        return !boxes_plainly_apart(self, other) &&
               !boxes_plainly_apart(host_box(self), host_box(other));
    };
    ASSERT_TRUE(console_boxes_meet(self, other));
    EXPECT_TRUE(neither_apart());
    other.box_w = huge;
    EXPECT_TRUE(neither_apart());
    other.box_w = F(-1);
    EXPECT_TRUE(neither_apart());
    other.box_max_x = F(3);
    other.box_w = F(-2);
    EXPECT_TRUE(neither_apart());
}

// Bodies about the widest of the first one's reaches, moved after the centres were taken: a pair
// the centres put beyond reach is beyond its own.
TEST(PairBounds, TheWidestReachSparesOnlyPairsBeyondTheirOwn) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> reach(0.5, 8);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::vector<Body> bodies(kMaxBodies);
    for (std::size_t j = 0; j < bodies.size(); ++j) {
        bodies[0].reach_sq[j] = from_host(static_cast<float>(std::pow(reach(random), 2)));
    }
    bodies[0].widest_reach_sq = widest_reach_sq(bodies[0], bodies.size());
    const double widest = std::sqrt(bodies[0].widest_reach_sq);
    int apart = 0;
    for (int round = 0; round < 2000; ++round) {
        for (Body& body : bodies) {
            const double length = widest * (1 + unit(random) * 0x1p-12);
            const double turn = 3.1416 * unit(random);
            body.start.x = from_host(static_cast<float>(100 + length * std::cos(turn)));
            body.start.y = from_host(static_cast<float>(-40 + length * std::sin(turn)));
        }
        bodies[0].start = {F(100), F(-40), kZero, kZero};
        HostCentres centres(bodies);
        const std::size_t moved = 1 + round % (bodies.size() - 1);
        bodies[moved].start.x = bodies[moved].start.x - F(1);
        centres.refresh(bodies, moved);
        for (std::size_t b = 1; b < bodies.size(); ++b) {
            if (centres.plainly_apart(bodies[0], 0, b)) {
                ++apart;
                ASSERT_TRUE(plainly_beyond(bodies[0].reach_sq[b], position(bodies[0].start),
                                           position(bodies[b].start)))
                    << round << ", " << b;
            }
        }
    }
    EXPECT_GT(apart, 1000);

    // One reach that the bounds do not compare with leaves every pair to the exact test.
    bodies[0].reach_sq[7] = kZero;
    EXPECT_EQ(widest_reach_sq(bodies[0], bodies.size()), std::numeric_limits<double>::infinity());
    EXPECT_LT(widest_reach_sq(bodies[0], 7), std::numeric_limits<double>::infinity());
}

// Boxes that nearly touch, or nearly reach past each other, on either axis, by 2^-10 to 2^-24
// of their size.
TEST(PairBounds, BoxesApartOnlyWhereTheConsoleBoxesDoNotMeet) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(-3000, 3000);
    std::uniform_real_distribution<double> size(0, 12);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_real_distribution<double> scale(10, 24);
    const auto nudge = [&](std::mt19937& r) {
        return std::ldexp(unit(r), -static_cast<int>(scale(r)));
    };
    std::bernoulli_distribution beyond_widths(0.5);
    int apart = 0;
    for (int i = 0; i < 200000; ++i) {
        Body self;
        Body other;
        const auto axis = [&](F& low, F& high, F& width_self, F& width_other) {
            const double w_self = size(random);
            const double w_other = size(random);
            const double start = place(random);
            const double span = beyond_widths(random) ? (w_self + w_other) * (1 + nudge(random))
                                                      : nudge(random) * std::abs(start);
            low = from_host(static_cast<float>(start));
            high = from_host(static_cast<float>(start + span));
            width_self = from_host(static_cast<float>(w_self));
            width_other = from_host(static_cast<float>(w_other));
        };
        axis(self.box_min_x, other.box_max_x, self.box_w, other.box_w);
        axis(self.box_min_y, other.box_max_y, self.box_h, other.box_h);
        if (boxes_plainly_apart(self, other)) {
            ++apart;
            ASSERT_FALSE(console_boxes_meet(self, other)) << i;
        }
        ASSERT_EQ(boxes_plainly_apart(host_box(self), host_box(other)),
                  boxes_plainly_apart(self, other))
            << i;
    }
    EXPECT_GT(apart, 50000);
}

}  // namespace
}  // namespace trov::sim::collide::exact
