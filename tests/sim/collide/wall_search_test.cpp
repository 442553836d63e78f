#include "sim/collide/wall_search.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace trov::sim::collide::exact {
namespace {

using ee::from_host;
using ee::to_host;

F f(double value) {
    return from_host(static_cast<float>(value));
}

/// Corners on an outline of 2 by 4.5 m around `centre`, turned by `heading`; with `square`, the
/// eight corners are the four of a rectangle twice over.
Body body_at(Vec2 centre, double heading, bool square) {
    Body body;
    const double cut = square ? 0 : 0.4;
    const double outline[kCorners][2] = {
        {1 - cut, 2.5}, {-1 + cut, 2.5}, {-1, 2.5 - cut}, {-1, -2 + cut},
        {-1 + cut, -2}, {1 - cut, -2},   {1, -2 + cut},   {1, 2.5 - cut},
    };
    const double c = std::cos(heading);
    const double s = std::sin(heading);
    for (int i = 0; i < kCorners; ++i) {
        const double x = outline[i][0];
        const double y = outline[i][1];
        body.points[i].end_x = f(to_host(centre.x) + c * x - s * y);
        body.points[i].end_y = f(to_host(centre.y) + s * x + c * y);
    }
    return body;
}

// Lines through a few units of the last place of a corner, or of the outline's farthest extent
// across them, at every angle and across a course of kilometres: a corner said to be on one side
// is on that side by the console's own cross product.
TEST(EndPoints, ACornerIsOnTheSideItIsSaidToBe) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> place(-3000, 3000);
    std::uniform_real_distribution<double> turn(-3.1416, 3.1416);
    std::uniform_real_distribution<double> length(0.5, 40);
    std::uniform_int_distribution<int> units(-24, 24);
    std::uniform_int_distribution<int> corner(0, kCorners - 1);
    int whole = 0;
    for (int n = 0; n < 100000; ++n) {
        // Square ones lie along the axes, so that their box's corners are corners.
        const bool square = n % 2 == 0;
        const Body body = body_at({f(place(random)), f(place(random))},
                                  square ? 1.5707963267948966 * (n % 4) : turn(random), square);
        EndPoints ends;
        ends.load(body);
        const double angle = turn(random);
        const double along = length(random);
        const Vec2 direction{f(along * std::cos(angle)), f(along * std::sin(angle))};
        // A point near a corner, moved along the line and a few units across it.
        const Vec2 near = end_of(body.points[corner(random)]);
        const double slide = length(random) * (n % 3 - 1);
        const double across = units(random) * std::ldexp(1.0, n % 5 == 0 ? 0 : -20);
        const Vec2 from{f(to_host(near.x) + slide * std::cos(angle) - across * std::sin(angle)),
                        f(to_host(near.y) + slide * std::sin(angle) + across * std::cos(angle))};
        unsigned ahead = 0;
        unsigned behind = 0;
        ends.sides(direction.x, direction.y, from.x, from.y, ahead, behind);
        whole += ahead == 0xFF || behind == 0xFF;
        for (int i = 0; i < kCorners; ++i) {
            const F side = cross(direction, end_of(body.points[i]) - from);
            if (ahead >> i & 1) {
                ASSERT_GT(side, kZero) << n << ", corner " << i;
            }
            if (behind >> i & 1) {
                ASSERT_LT(side, kZero) << n << ", corner " << i;
            }
        }
    }
    EXPECT_GT(whole, 10000);
}

TEST(EndPoints, AWholeBodyOnOneSideHasEveryCornersBit) {
    const Body body = body_at({F(100), F(-40)}, 0.3, false);
    EndPoints ends;
    ends.load(body);
    unsigned ahead = 0;
    unsigned behind = 0;
    // Along +y through x = 90: the body lies to the right, on the closed side.
    ends.sides(kZero, kOne, F(90), kZero, ahead, behind);
    EXPECT_EQ(ahead, 0u);
    EXPECT_EQ(behind, 0xFFu);
    ends.sides(kZero, -kOne, F(90), kZero, ahead, behind);
    EXPECT_EQ(ahead, 0xFFu);
    EXPECT_EQ(behind, 0u);
    // Through the body: some corners on each side.
    ends.sides(kZero, kOne, F(100), kZero, ahead, behind);
    EXPECT_NE(ahead, 0u);
    EXPECT_NE(behind, 0u);
    EXPECT_EQ(ahead | behind, 0xFFu);
}

// A wall whose direction or start has a value of 2^60 or more is left to the console, whichever
// of the four it is, though the host's sides would put the whole body ahead of it.
TEST(EndPoints, AWallBeyondTheRangeIsLeftToTheConsole) {
    const Body body = body_at({kZero, kZero}, 0, true);
    EndPoints ends;
    ends.load(body);
    const F huge = ee::bits(0x5E000000);  // 2^61
    const std::array<std::array<F, 4>, 5> walls = {{
        {kOne, kZero, kZero, F(-100)},
        {huge, kZero, kZero, F(-100)},
        {kOne, huge, kZero, F(-100)},
        {kOne, kZero, huge, F(-100)},
        {kOne, kZero, kZero, -huge},
    }};
    for (std::size_t w = 0; w < walls.size(); ++w) {
        unsigned ahead = 0;
        unsigned behind = 0;
        ends.sides(walls[w][0], walls[w][1], walls[w][2], walls[w][3], ahead, behind);
        EXPECT_EQ(ahead | behind, w == 0 ? 0xFFu : 0u) << w;
    }
}

// So is every wall, however far, when a corner has a coordinate of 2^60 or more, whichever corner
// and coordinate it is.
TEST(EndPoints, ACornerBeyondTheRangeLeavesEveryWallToTheConsole) {
    const F huge = ee::bits(0x5E000000);  // 2^61
    for (int corner = 0; corner < kCorners; ++corner) {
        for (const bool across : {true, false}) {
            SCOPED_TRACE(testing::Message() << "corner " << corner << (across ? ", x" : ", y"));
            Body body = body_at({kZero, kZero}, 0, true);
            (across ? body.points[corner].end_x : body.points[corner].end_y) = huge;
            EndPoints ends;
            ends.load(body);
            unsigned ahead = 0;
            unsigned behind = 0;
            ends.sides(kOne, kZero, kZero, F(-100), ahead, behind);
            EXPECT_EQ(ahead | behind, 0u);
            ends.load(body_at({kZero, kZero}, 0, true));
            ends.sides(kOne, kZero, kZero, F(-100), ahead, behind);
            EXPECT_EQ(ahead, 0xFFu);
        }
    }
}

/// Wall points along x, each linking on to the next but as the row says.
class LinkedPoints : public Course {
public:
    explicit LinkedPoints(std::vector<std::int16_t> links) {
        for (std::size_t i = 0; i < links.size(); ++i) {
            walls_.push_back({F(static_cast<int>(i)), kZero, kZero, links[i]});
        }
        keep_host_walls(walls_.size());
    }

    const WallPt* walls() const override { return walls_.data(); }
    bool linked(int, int) const override { return false; }
    int road_segment(F, F, int) const override { return 0; }
    void wall_candidates(F, F, F, F, int, std::vector<int>&) const override {}

private:
    std::vector<WallPt> walls_;
};

// A point whose next one lies outside the table, just past its end or before its start, keeps a
// line that is not plain; a line closed back to the table's first point keeps a plain one.
TEST(HostWalls, APointWhoseNextLiesOutsideTheTableIsLeftToTheConsole) {
    struct Case {
        std::vector<std::int16_t> links;
        std::vector<bool> plain;
    };
    const Case cases[] = {
        {{0, 0, 0}, {true, true, false}},    // the last leads one past the end
        {{3, 0, -3}, {true, true, true}},    // closed back to the first
        {{-2, 0, -3}, {false, true, true}},  // the first leads to one before the start
    };
    for (const Case& c : cases) {
        const LinkedPoints course(c.links);
        for (std::size_t i = 0; i < c.plain.size(); ++i) {
            EXPECT_EQ(course.host_walls()[i].plain, c.plain[i]) << c.links[0] << ", point " << i;
        }
    }
}

// A box takes the console's min and max of each coordinate in turn, by the values' orders: the
// same patterns, and on a tie, as between the two zeros, the one it held.
TEST(Box, HoldsTheConsolesMinAndMaxOfEachCoordinate) {
    std::mt19937 random(43);
    std::uniform_int_distribution<int> pick(0, 5);
    std::uniform_real_distribution<float> spread(-50, 50);
    const F choices[] = {ee::kZero, -ee::kZero, F(3), F(-3), ee::kLargest, -ee::kLargest};
    const auto value = [&] { return pick(random) < 3 ? choices[pick(random)] : f(spread(random)); };
    for (int i = 0; i < 2000; ++i) {
        const Vec2 first{value(), value()};
        Box box(first);
        Vec2 low = first;
        Vec2 high = first;
        for (int n = 0; n < 8; ++n) {
            const Vec2 p{value(), value()};
            box.include(p);
            low = {min(low.x, p.x), min(low.y, p.y)};
            high = {max(high.x, p.x), max(high.y, p.y)};
        }
        ASSERT_EQ(box.low.x.bits, low.x.bits) << i;
        ASSERT_EQ(box.low.y.bits, low.y.bits) << i;
        ASSERT_EQ(box.high.x.bits, high.x.bits) << i;
        ASSERT_EQ(box.high.y.bits, high.y.bits) << i;
    }
}

}  // namespace
}  // namespace trov::sim::collide::exact
