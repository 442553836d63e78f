// The older made grid's steps: the racing line's point nearest a slot, where across the road a
// car wants to stand, and how far towards the centre it gives way until it stands on the road.

#include "sim/race/start/older_slot.h"

#include "tests/sim/race/start/slot_course.h"

namespace trov::sim::exact {
namespace {

using ee::F;

TEST(OlderGridSteps, TheNearestPointOfALineIsTheFirstOfThoseEquallyNear) {
    struct Case {
        std::vector<std::pair<int, int>> points;
        std::size_t nearest;
    };
    const Case cases[] = {
        {{{0, 10}, {0, -10}, {3, 0}}, 2},
        {{{4, 0}, {0, -3}, {0, 5}}, 1},
        {{{0, 5}, {0, -5}, {0, 7}}, 0},
        {{{0, 7}, {5, 0}, {0, -5}}, 1},
    };
    for (const Case& c : cases) {
        std::vector<AiPoint> points(c.points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            points[i].x = F(c.points[i].first);
            points[i].z = F(c.points[i].second);
        }
        const AiPoint& nearest = nearest_line_point(points, {ee::kZero, ee::kZero});
        EXPECT_EQ(&nearest - points.data(), static_cast<std::ptrdiff_t>(c.nearest));
    }
}

// A car keeps 1.2 m inside either edge of a road at least 2.4 m wide, and stands at the centre of
// a narrower one. The last two roads are 2.4 m wide and a unit narrower, where the centre and an
// edge's margin part by a unit.
TEST(OlderGridSteps, ACarWantsToStandItsShareAcrossTheRoadClearOfTheEdges) {
    struct Case {
        std::uint32_t left, right, fraction, offset;
    };
    const Case cases[] = {
        {0xC0800000, 0x40800000, 0x3F000000, 0x00000000},  // -4 .. 4, half way: the middle
        {0xC0800000, 0x40800000, 0x3E800000, 0xC0000000},  // a quarter of the way: -2
        {0xC0800000, 0x40800000, 0x00000000, 0xC0333333},  // at the left edge: 1.2 inside it
        {0xC0800000, 0x40800000, 0x3F800000, 0x40333333},  // at the right edge: 1.2 inside it
        {0x00000000, 0x40000000, 0x00000000, 0x3F800000},  // 2 m wide: the centre
        {0xC0200000, 0x41580000, 0x3E2B2CE9, 0x3E32CE90},  // a share whose product is rounded
        {0xC114C4EF, 0xC0DCBD11, 0x00000000, 0xC10191BC},  // 2.4 m wide: the left margin
        {0xC0A57442, 0xC0314EEB, 0x3F800000, 0xC07E1BB7},  // a unit narrower: the centre
    };
    for (const Case& c : cases) {
        Across road;
        road.left = ee::bits(c.left);
        road.right = ee::bits(c.right);
        EXPECT_EQ(older_wanted_offset(ee::bits(c.fraction), road).bits, c.offset)
            << std::hex << c.left << " .. " << c.right << " at " << c.fraction;
    }
}

class OlderSlots : public SlotCourse {};

// The ground is probed under the nose, 4 m behind it, and 2 m behind it a metre to either side.
// From 2 m right of the centre the car moves a quarter of the way at a time towards the centre;
// where none of those offsets is on the road, and on a section off the road, it stands at the
// centre.
TEST_F(OlderSlots, ACarGivesWayTowardsTheCentreUntilItStandsOnTheRoad) {
    struct Case {
        const char* what;
        std::vector<Patch> ground;
        std::uint32_t offset;
    };
    const F one = ee::kOne;
    const F three = F(3);
    const F rear = F(-4);
    // A strip of road across the car from 1.5 to 2.5 m behind its nose.
    const auto beside = [](F left, F right) {
        return Patch{left, right, F(-5) * ee::kHalf, F(-3) * ee::kHalf};
    };
    const Case cases[] = {
        {"edges on the probes", {{one, three, rear, ee::kZero}}, 0x40000000},
        {"the left edge a unit inside", {{unit_beyond(one), three, rear, ee::kZero}}, 0},
        {"the right edge a unit inside", {{one, unit_within(three), rear, ee::kZero}}, 0},
        {"the back edge a unit inside", {{one, three, unit_within(rear), ee::kZero}}, 0},
        {"the front edge behind the nose", {{one, three, rear, -ee::kHalf}}, 0},
        {"a quarter of the way in", {{ee::kHalf, F(5) * ee::kHalf, rear, ee::kZero}}, 0x3FC00000},
        {"the right side's ground only 2 m behind the nose",
         {{one, F(5) * ee::kHalf, rear, ee::kZero}, beside(F(5) * ee::kHalf, three)},
         0x40000000},
        {"the left side's ground only 2 m behind the nose",
         {{F(3) * ee::kHalf, three, rear, ee::kZero}, beside(one, F(3) * ee::kHalf)},
         0x40000000},
        {"another material", {{F(-5), F(5), F(-10), F(5), kGravel}}, 0},
    };
    for (const Case& c : cases) {
        lay(c.ground);
        EXPECT_EQ(older_offset_on_road(race, section, F(2)).bits, c.offset) << c.what;
    }
    lay({Patch{F(-5), F(5), F(-10), F(5)}});
    EXPECT_EQ(older_offset_on_road(race, section, F(2)).bits, 0x40000000u) << "on the road";
    section.off_road = true;
    EXPECT_EQ(older_offset_on_road(race, section, F(2)).bits, 0u) << "a section off the road";
}

}  // namespace
}  // namespace trov::sim::exact
