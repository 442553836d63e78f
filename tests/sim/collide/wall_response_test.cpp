// A corner's impact on a wall at the bottom of the float range, where a sum flushes to zero.

#include <gtest/gtest.h>

#include <vector>

#include "sim/collide/motion.h"
#include "sim/collide/plane.h"
#include "sim/collide/response.h"
#include "tests/support/collide/walled_lane.h"

namespace trov::sim::collide::exact {
namespace {

constexpr float kHalfWidth = 6;
constexpr int kWallStep = 20;
constexpr int kRightWall = 10;  // the segment that runs from y = 0 to y = 20
// Whose inverse, times it, falls a last place short of one.
constexpr int kMass = 1500;

/// A car sliding along the right-hand wall at 1 m/s as it strikes it at 5 m/s, rising or falling
/// at `vel_z`. Sliding this slowly against an impulse this strong, the friction is capped at the
/// mass times the fall, and the inverse mass brings back all but the last place of the fall.
Body sliding_car(const Course& lane, F vel_z) {
    Body body;
    build(body, F(2), F(2), F(2), F(kMass), F(1800), 0);
    body.course = &lane;
    body.start = {ee::from_host(4.9f), F(8), kZero, kZero};
    start_points(body);
    body.vel_x = F(5);
    body.vel_y = kOne;
    body.vel_z = vel_z;
    body.hit_point = 0;
    body.hit_wall = kRightWall;
    body.wall_dir_x = kZero;
    body.wall_dir_y = kOne;
    return body;
}

// The fall less what friction takes away lies below the smallest value and flushes to a zero that
// keeps the fall's sign; friction, which may stop the fall but never turn it, leaves that zero.
TEST(WallResponse, FrictionThatStopsAFallAtTheFloorKeepsTheFlushedZerosSign) {
    const test::WalledLane lane(kHalfWidth, 2 * kWallStep * kRightWall, kWallStep);
    struct Case {
        std::uint32_t vel_z;
        std::uint32_t after;
    };
    const Case cases[] = {
        {0x81000000, 0x80000000},  // falling at the smallest speed but one: a negative zero
        {0x01000000, 0x00000000},  // rising: a positive zero
    };
    for (const Case& c : cases) {
        Body body = sliding_car(lane, ee::bits(c.vel_z));
        std::vector<Response> responses;
        fn::point_response(body, &responses);
        EXPECT_EQ(body.vel_z.bits, c.after) << std::hex << c.vel_z;
    }
}

}  // namespace
}  // namespace trov::sim::collide::exact
