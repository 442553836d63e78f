// The road's cross-section at a made slot: how far the road of the grid's material reaches to
// either side of the racing line, in half-metre steps, stopping at walls and short of the pit lane,
// and the older grid's span, which heeds the ground only.

#include "sim/race/start/road_across.h"

#include "tests/sim/race/start/slot_course.h"

namespace trov::sim::exact {
namespace {

using ee::F;

class RoadAcross : public SlotCourse {
protected:
    RoadAcross() { racing_line(); }

    /// A pit lane's line running beside the racing line.
    void pit_line(F side) {
        ai_course.has_pit_lane = 1;
        straight_line(line::pit_lane, side);
    }
};

struct Span {
    F left, right;
};

Patch tarmac(F left, F right) {
    return {left, right, F(-10), F(10)};
}

Patch gravel(F left, F right) {
    return {left, right, F(-10), F(10), kGravel};
}

// Road of the grid's material is walked from the racing line, or from the nearest of it within
// 6 m where the line runs on a kerb (or else the kerb itself), half a metre at a time, for at most
// 25 m; a wall that the way from the line touches ends it.
TEST_F(RoadAcross, TheRoadReachesToItsEdgesInHalfMetresAndStopsAtWalls) {
    const F three_and_a_bit = ee::bits(0x404CCCCD);  // 3.2
    const Wall along_the_lane{F(4), F(-1), F(4), F(1)};
    struct Case {
        const char* what;
        std::vector<Patch> ground;
        std::vector<Wall> walls;
        Span span;
        std::uint8_t material = kTarmac;
    };
    const Case cases[] = {
        {"as far as 25 m", {tarmac(F(-30), F(30))}, {}, {F(-25), F(25)}},
        {"to the road's edges", {tarmac(F(-3), F(15) * ee::kHalf)}, {}, {F(-3), F(15) * ee::kHalf}},
        {"short of edges between the steps", {tarmac(-three_and_a_bit, F(8))}, {}, {F(-3), F(8)}},
        {"from the tarmac 6 m beside a kerb",
         {gravel(F(-2), F(2)), tarmac(F(6), F(10))},
         {},
         {F(6), F(10)}},
        {"over a kerb with no tarmac within 6 m",
         {gravel(F(-2), F(2)), tarmac(F(13) * ee::kHalf, F(10))},
         {},
         {F(-2), F(2)},
         kGravel},
        {"short of a wall", {tarmac(F(-10), F(10))}, {along_the_lane}, {F(-10), F(7) * ee::kHalf}},
    };
    for (const Case& c : cases) {
        lay(c.ground, c.walls);
        Across across;
        ASSERT_TRUE(road_across(race, kSlotDistance, kTarmac, across)) << c.what;
        EXPECT_EQ(across.material, c.material) << c.what;
        EXPECT_EQ(across.left.bits, c.span.left.bits) << c.what;
        EXPECT_EQ(across.right.bits, c.span.right.bits) << c.what;
    }
}

// Where the pit lane's line runs more than 4 m beside the racing line, the road ends half way to
// it.
TEST_F(RoadAcross, TheRoadEndsHalfWayToAPitLaneMoreThanFourMetresAway) {
    struct Case {
        int pits;
        Span span;
    };
    const Case cases[] = {
        {5, {F(-10), F(5) * ee::kHalf}}, {4, {F(-10), F(10)}},  {-5, {F(-5) * ee::kHalf, F(10)}},
        {-4, {F(-10), F(10)}},           {30, {F(-10), F(10)}},
    };
    lay({tarmac(F(-10), F(10))});
    for (const Case& c : cases) {
        pit_line(F(c.pits));
        Across across;
        ASSERT_TRUE(road_across(race, kSlotDistance, kTarmac, across));
        EXPECT_EQ(across.left.bits, c.span.left.bits) << "pits at " << c.pits;
        EXPECT_EQ(across.right.bits, c.span.right.bits) << "pits at " << c.pits;
    }
}

TEST_F(RoadAcross, OffTheRoadTheSectionHasNoWidth) {
    lay();
    Across across;
    ASSERT_TRUE(road_across(race, kSlotDistance, kTarmac, across));
    EXPECT_TRUE(across.off_road);
    EXPECT_EQ(across.width().bits, ee::kZero.bits);

    ai_course.lines[line::racing].clear();
    EXPECT_FALSE(road_across(race, kSlotDistance, kTarmac, across));
}

// The older grid's span is of the material under the line itself, and runs through walls.
TEST_F(RoadAcross, TheOlderSpanHeedsTheGroundUnderTheLineAndNeverTheWalls) {
    lay({gravel(F(-2), F(2)), tarmac(F(3), F(10))}, {{F(1), F(-1), F(1), F(1)}});
    Placement place;
    ASSERT_TRUE(line_position(race, line::racing, kSlotDistance, place));
    const Across span = older_road_span(race, place);
    EXPECT_EQ(span.material, kGravel);
    EXPECT_EQ(span.left.bits, F(-2).bits);
    EXPECT_EQ(span.right.bits, F(2).bits);
}

// The older span's walk at a heading whose steps the multiplier rounds: the cosine and sine of
// this heading, halved, come out a unit short when the half is the first operand. A road that ends
// a unit short of the first step ends the span at the line.
TEST_F(RoadAcross, TheOlderSpanWalksToTheLastUnitOfItsHeading) {
    const F heading = ee::bits(0x3F059EB6);
    const F short_across = ee::bits(0x3EDDE9B1);  // the first step across is 0x3EDDE9B2
    const F short_along = ee::bits(0x3E7F4518);   // and along, 0x3E7F4519
    struct Case {
        const char* what;
        Patch ground;
        F right;
    };
    const Case cases[] = {
        {"ending a unit short across", {F(-10), short_across, F(-10), F(10)}, ee::kZero},
        {"ending a unit short along", {F(-10), F(10), F(-10), short_along}, ee::kZero},
        {"reaching the first step", {F(-10), unit_beyond(short_across), F(-10), F(10)}, ee::kHalf},
    };
    for (const Case& c : cases) {
        lay({c.ground});
        const Placement place{0, ee::kZero, ee::kZero, ee::kZero, heading};
        EXPECT_EQ(older_road_span(race, place).right.bits, c.right.bits) << c.what;
    }
}

}  // namespace
}  // namespace trov::sim::exact
