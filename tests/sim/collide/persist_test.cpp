// A corner that rests on another car's side stays on it from one end of that side to the other,
// and lets go only beyond them.

#include <gtest/gtest.h>

#include <vector>

#include "sim/collide/contacts.h"
#include "sim/collide/plane.h"

namespace trov::sim::collide::exact {
namespace {

constexpr int kRestingCorner = 0;
constexpr int kSide = 0;

/// Two bodies: the second's side from its corner 0 at (0, 0) to its corner 1 at (2, 0), whose
/// length squared is 4, so that a share along it is exact; the first's corner 0 resting on it at
/// (x, 0), closing in on it at 1 m/s.
std::vector<Body> resting_at(F x) {
    std::vector<Body> bodies(2);
    for (Body& body : bodies) {
        body.enabled = 1;
    }
    Body& side = bodies[1];
    side.points[kSide].start_x = kZero;
    side.points[kSide].start_y = kZero;
    side.points[next_corner(kSide)].start_x = F(2);
    side.points[next_corner(kSide)].start_y = kZero;
    Point& corner = bodies[0].points[kRestingCorner];
    corner.start_x = x;
    corner.start_y = kZero;
    corner.flags = Point::kOnBody;
    bodies[0].holds[kRestingCorner].contact_body = 1;
    bodies[0].holds[kRestingCorner].contact_edge = kSide;
    bodies[0].vel_y = kOne;
    return bodies;
}

TEST(Persist, ACornerRestsOnASideFromEndToEndAndLetsGoBeyond) {
    struct Case {
        F x;
        bool rests;
    };
    const Case cases[] = {
        {kZero, true},
        {kOne, true},
        {F(2), true},  // the very end of the side: a share of exactly one
        {ee::bits(F(2).bits + 1), false},
        {-ee::bits(0x34000000), false},
    };
    for (const Case& c : cases) {
        std::vector<Body> bodies = resting_at(c.x);
        fn::persist(bodies, 0);
        const Point& corner = bodies[0].points[kRestingCorner];
        EXPECT_EQ((corner.flags & Point::kOnBody) != 0, c.rests) << ee::to_host(c.x);
        // Resting, the two share the speed with which the corner closes in.
        EXPECT_EQ(ee::to_host(bodies[0].vel_y), c.rests ? 0.5f : 1.0f) << ee::to_host(c.x);
        EXPECT_EQ(ee::to_host(bodies[1].vel_y), c.rests ? 0.5f : 0.0f) << ee::to_host(c.x);
    }
}

}  // namespace
}  // namespace trov::sim::collide::exact
