// The walls around a slot, and whether the way between two points touches one.

#include "sim/race/start/walls.h"

#include "tests/sim/race/start/slot_course.h"

namespace trov::sim::exact {
namespace {

using ee::F;

class WallsNearASlot : public SlotCourse {};

// A wall that ends on the way touches it. The ways and the walls' ends here are drawn so that the
// console's products put each end exactly on its way, where the same products with their
// operands the other way round would put it a hair to the left.
TEST_F(WallsNearASlot, AWallEndingOnTheWayTouchesIt) {
    struct Case {
        std::uint32_t to_x, to_z, end_x, end_z;
    };
    const Case cases[] = {
        {0x3FFAA192, 0x410C26CB, 0x3F9B41FD, 0x40ADA379},
        {0x40958536, 0x40AF0A5C, 0x3F828F44, 0x3F98D7F2},
    };
    const PlanePoint from{ee::kZero, ee::kZero};
    const F tenth = ee::bits(0x3DCCCCCD);
    for (const Case& c : cases) {
        const PlanePoint to{ee::bits(c.to_x), ee::bits(c.to_z)};
        const PlanePoint end{ee::bits(c.end_x), ee::bits(c.end_z)};
        // From its end the wall runs off to the way's left.
        const PlanePoint away{end.x - to.z * tenth, end.z + to.x * tenth};
        lay({}, {{end.x, end.z, away.x, away.z}});
        const Walls walls(race, ee::kZero, ee::kZero, F(50), 0);
        EXPECT_TRUE(walls.between(from, to)) << std::hex << c.to_x;
        const PlanePoint short_of{end.x * ee::kHalf, end.z * ee::kHalf};
        EXPECT_FALSE(walls.between(from, short_of)) << std::hex << c.to_x;
    }
}

}  // namespace
}  // namespace trov::sim::exact
