// A place along a line of the computer's drivers: the point whose stretch it lies in, which gives
// its segment, and a distance brought into the lap from however many laps away.

#include "sim/race/start/placement.h"

#include "tests/sim/race/start/slot_course.h"

namespace trov::sim::exact {
namespace {

using ee::F;

class Placements : public SlotCourse {
protected:
    /// A straight racing line of points 250 m apart, the first at the start line, each on a
    /// segment of its own from 3 on.
    Placements() {
        racing_line();
        std::vector<AiPoint>& points = ai_course.lines[line::racing];
        points.assign(4, AiPoint{});
        for (std::size_t i = 0; i < points.size(); ++i) {
            points[i].distance = F(250 * static_cast<int>(i));
            points[i].z = points[i].distance - kSlotDistance;
            points[i].segment = static_cast<std::int16_t>(3 + i);
        }
    }
};

// A place exactly at a point belongs to the stretch that ends there; one beyond the last point,
// to the last.
TEST_F(Placements, APlaceTakesTheSegmentOfTheStretchItEnds) {
    struct Case {
        int distance;
        int segment;
    };
    for (const Case& c :
         {Case{0, 3}, Case{100, 4}, Case{250, 4}, Case{251, 5}, Case{750, 6}, Case{900, 6}}) {
        Placement place;
        ASSERT_TRUE(line_position(race, line::racing, F(c.distance), place)) << c.distance;
        EXPECT_EQ(place.segment, c.segment) << c.distance;
    }
}

// A distance is brought into the lap from at most 4,096 laps away.
TEST(PlaceDistances, ADistanceIsWrappedFromAtMostFourThousandLapsAway) {
    struct Case {
        F distance;
        bool wrapped;
    };
    const F half = ee::kHalf;
    for (const Case& c : {Case{F(4095) + half, true}, Case{F(4096) + half, false},
                          Case{-F(4095) + half, true}, Case{-F(4096) + half, false}}) {
        F distance = c.distance;
        EXPECT_EQ(wrap_into_lap(distance, ee::kOne), c.wrapped) << ee::to_host(c.distance);
        if (c.wrapped) {
            EXPECT_EQ(distance.bits, half.bits) << ee::to_host(c.distance);
        }
    }
}

}  // namespace
}  // namespace trov::sim::exact
