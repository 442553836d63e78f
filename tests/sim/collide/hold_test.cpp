#include "sim/collide/contacts.h"

#include <gtest/gtest.h>

#include "sim/collide/motion.h"
#include "sim/collide/plane.h"
#include "tests/support/collide/walled_lane.h"

namespace trov::sim::collide::exact {
namespace {

using ee::from_host;
using ee::to_host;

constexpr int kYawInertia = 1800;

/// A body in the corridor whose first corner is held on the wall from (6, 0) to (6, 20).
Body held_body(const test::WalledLane& corridor, F mass) {
    Body body;
    build(body, from_host(2.5f), F(2), F(2), mass, F(kYawInertia), 0);
    body.course = &corridor;
    body.start = {from_host(5.05f), F(8), kZero, kZero};
    start_points(body);
    set_wall_direction(body, Vec2{kZero, kOne});
    body.points[0].flags = Point::kOnWall;
    body.holds[0].wall = 20;
    set_wall_direction(body.holds[0], Vec2{kZero, kOne});
    return body;
}

// A corner held on a wall keeps only the body's speed along the wall, and what the body loses
// turns it by the torque times the mass, in that order: with a mass of 1024 kg, whose pattern has
// no fraction, the multiplier rounds the product the other way round to another last bit for many
// of these scrapes.
TEST(Hold, AScrapeTurnsTheBodyByTheTorqueTimesItsMass) {
    const test::WalledLane corridor = test::Corridor::lane();
    int told_apart = 0;
    for (int step = 0; step < 512; ++step) {
        Body body = held_body(corridor, F(1024));
        const Point& corner = body.points[0];
        const Vec2 before{from_host(0.5f + step / 256.0f), F(20)};
        set_velocity(body, before);
        const F yaw_before = from_host(0.1f);
        body.yaw_rate = yaw_before;

        fn::hold(body);
        ASSERT_EQ(to_host(velocity(body).x), 0);
        const F torque = cross(start_of(corner) - position(body.start), before - velocity(body));
        EXPECT_EQ(body.yaw_rate.bits,
                  (yaw_before - (torque * body.mass) * body.inv_yaw_inertia).bits);
        told_apart += (torque * body.mass).bits != (body.mass * torque).bits;
    }
    EXPECT_GT(told_apart, 0);
}

// A corner held on a wall stays with the segment from its start to its end, both included, and
// passes to the next segment or the one before only beyond them.
TEST(Hold, ACornerStaysWithItsSegmentFromEndToEndAndPassesOnOnlyBeyond) {
    const test::WalledLane corridor = test::Corridor::lane();
    struct Case {
        F y;
        std::int32_t wall;
    };
    const Case cases[] = {
        {kZero, 20},  // the segment from (6, 0) to (6, 20)
        {F(10), 20}, {F(20), 20}, {ee::bits(F(20).bits + 1), 21}, {-ee::bits(0x34000000), 19},
    };
    for (const Case& c : cases) {
        Body body = held_body(corridor, F(1200));
        Point& corner = body.points[0];
        corner.start_x = from_host(6.01f);
        corner.start_y = c.y;

        fn::hold(body);
        EXPECT_EQ(body.holds[0].wall, c.wall) << to_host(c.y);
        EXPECT_EQ(corner.flags, Point::kOnWall) << to_host(c.y);
    }
}

}  // namespace
}  // namespace trov::sim::collide::exact
