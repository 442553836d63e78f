// Where a made slot lets a car stand: the car's rectangle against the walls to the last unit of
// each edge, the wall checks along the line ahead, the ground under the car and the way an offset
// gives way towards the road's centre. The slot lies at the plane's origin, heading along its y
// axis, where every edge and probe keeps its exact value.

#include "sim/race/start/slot_search.h"

#include "tests/sim/race/start/slot_course.h"

namespace trov::sim::exact {
namespace {

using ee::F;

class SlotSearches : public SlotCourse {
protected:
    SlotSearch search() const { return SlotSearch(race, section, kSlotDistance); }
};

// The car's nose stands on the slot, with 0.3 m of bumper ahead of it, its tail a hair short of
// 4.8 m behind and its sides 1.3 m to either side. A wall that ends on an edge is in the way; one
// that stops a unit short of it is not.
TEST_F(SlotSearches, TheCarsRectangleReachesEachEdgeToTheLastUnit) {
    const F front = ee::bits(0x3E99999A);
    const F rear = ee::bits(0xC0999999);
    const F side = ee::bits(0x3FA66666);
    const F across = F(-2);
    struct Case {
        const char* what;
        Wall wall;
        bool clear;
    };
    const Case cases[] = {
        {"from behind to the tail", {ee::kHalf, F(-10), ee::kHalf, rear}, false},
        {"from behind to a unit short of it",
         {ee::kHalf, F(-10), ee::kHalf, unit_beyond(rear)},
         true},
        {"from ahead to the bumper", {ee::kHalf, F(10), ee::kHalf, front}, false},
        {"from ahead to a unit short of it",
         {ee::kHalf, F(10), ee::kHalf, unit_beyond(front)},
         true},
        {"from the right to the side", {F(5), across, side, across}, false},
        {"from the right to a unit short", {F(5), across, unit_beyond(side), across}, true},
        {"from the left to the side", {F(-5), across, -side, across}, false},
        {"from the left to a unit short", {F(-5), across, -unit_beyond(side), across}, true},
    };
    for (const Case& c : cases) {
        lay({}, {c.wall});
        EXPECT_EQ(search().footprint_clear(ee::kZero), c.clear) << c.what;
    }
}

// Beside the car, the way from the racing line to the car's outer side is checked at the slot
// and 10, 20 and 30 m on along the line: a short wall across it there is in the way, and one
// between those places, beyond them or on the inner side is not.
TEST_F(SlotSearches, AWallBetweenTheLineAheadAndTheCarsOuterSideIsInTheWay) {
    racing_line();
    struct Case {
        F offset;
        F wall_side;
        int ahead;
        bool clear;
    };
    const Case cases[] = {
        {F(2), F(3), 10, false},   {F(2), F(3), 20, false}, {F(2), F(3), 30, false},
        {F(-2), F(-3), 30, false}, {F(2), F(3), 5, true},   {F(2), F(3), 40, true},
        {F(2), F(-3), 10, true},   {F(-2), F(3), 10, true}, {F(2), ee::bits(0x3F000000), 0, false},
    };
    for (const Case& c : cases) {
        const F at = F(c.ahead);
        lay({}, {{c.wall_side, at - ee::kHalf, c.wall_side, at + ee::kHalf}});
        EXPECT_EQ(search().footprint_clear(c.offset), c.clear)
            << "offset " << ee::to_host(c.offset) << ", a wall at " << ee::to_host(c.wall_side)
            << ", " << c.ahead << " m ahead";
    }
}

// Of a course with a grid of walls, those listed in the cells that reach within 50 m of the
// slot, and 8 m beyond, are heeded, and no others: here a wall across the road behind the car,
// listed where its first point lies 80 m to the left, in the cell from 58.5 to 57.5 m left or
// in the one beyond it.
TEST_F(SlotSearches, TheWallsHeededAreThoseOfTheCellsWithinFiftyMetres) {
    const F across = F(-2);
    for (const int cell : {0, 1}) {
        lay({}, {{F(-80), across, F(80), across}});
        course::RoadGrid& grid = road.wall_grid;
        grid.xs = {-100, -58.5f, -57.5f, 100};
        grid.zs = {-100, 100};
        grid.refs = {{0, 0}};
        grid.groups = {{0, 0, 1}};
        grid.cell_groups = cell == 0 ? std::vector{0, 1, 1, 1} : std::vector{0, 0, 1, 1};
        relay();
        EXPECT_EQ(search().footprint_clear(ee::kZero), cell == 0) << "listed in cell " << cell;
    }
}

// The ground is probed under the nose and 4.5 m behind it, under the car's middle and a metre to
// either side; a probe on the road's edge is on the road.
TEST_F(SlotSearches, ACarStandsOnTheRoadUpToItsEdges) {
    const F probe = ee::bits(0xC0900000);
    struct Case {
        const char* what;
        Patch ground;
        bool on_road;
    };
    const Case cases[] = {
        {"edges on the probes", {-ee::kOne, ee::kOne, probe, ee::kZero}, true},
        {"the left edge a unit inside",
         {unit_within(-ee::kOne), ee::kOne, probe, ee::kZero},
         false},
        {"the right edge a unit inside",
         {-ee::kOne, unit_within(ee::kOne), probe, ee::kZero},
         false},
        {"the back edge a unit inside",
         {-ee::kOne, ee::kOne, unit_within(probe), ee::kZero},
         false},
        {"the front edge behind the nose", {-ee::kOne, ee::kOne, probe, -ee::kHalf}, false},
        {"another material", {F(-5), F(5), F(-10), F(5), kGravel}, false},
    };
    for (const Case& c : cases) {
        lay({c.ground});
        EXPECT_EQ(search().stands_on_road(ee::kZero), c.on_road) << c.what;
    }
}

// From the offset wanted, the car moves a quarter of the way at a time towards the road's centre
// until it is clear of the walls, and on the road if any clear offset is.
TEST_F(SlotSearches, AnOffsetGivesWayTowardsTheCentre) {
    const Patch road{F(-10), F(10), F(-10), F(10)};
    const Wall beside_the_tail{ee::bits(0x4039999A), F(-10), ee::bits(0x4039999A), F(-3)};  // 2.9
    const Wall across_the_road{F(-10), F(-2), F(10), F(-2)};
    struct Case {
        const char* what;
        std::vector<Patch> ground;
        std::vector<Wall> walls;
        F offset;
    };
    const Case cases[] = {
        {"the offset wanted", {road}, {}, F(2)},
        {"a quarter of the way in, past a wall", {road}, {beside_the_tail}, ee::bits(0x3FC00000)},
        {"half way in, onto the road",
         {Patch{F(-10), ee::bits(0x400CCCCD), F(-10), F(10)}},
         {},
         ee::kOne},
        {"the offset wanted, with no road anywhere", {}, {}, F(2)},
        {"the centre, with no offset clear", {road}, {across_the_road}, ee::kZero},
    };
    for (const Case& c : cases) {
        lay(c.ground, c.walls);
        EXPECT_EQ(search().offset_near(F(2)).bits, c.offset.bits) << c.what;
    }
    lay({road});
    section.off_road = true;
    EXPECT_EQ(search().offset_near(F(2)).bits, ee::kZero.bits) << "a section off the road";
}

}  // namespace
}  // namespace trov::sim::exact
