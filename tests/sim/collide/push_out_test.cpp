// The push of a car's outline out of a wall segment that it ends a tick in: which walls the
// push looks at, how deep a corner may be pushed onto the wall, and a segment with no length.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "sim/collide/motion.h"
#include "sim/collide/plane.h"
#include "sim/collide/push_out.h"

namespace trov::sim::collide::exact {
namespace {

using ee::from_host;
using ee::to_host;

constexpr int kMass = 1200;
constexpr int kYawInertia = 1800;

/// One short wall along y, at first nowhere; its ends lean `lean` either way across x. It is a
/// candidate only for a box that reaches it both across and along, as a course's grid finds its
/// walls.
class Post : public Course {
public:
    void place(F x, F y0, F y1, F lean = kZero) {
        walls_ = {
            {{x - lean, F(0), -y0, std::int16_t{2}}, {x + lean, F(0), -y1, std::int16_t{-2}}}};
        keep_host_walls(walls_.size());
    }

    const WallPt* walls() const override { return walls_.data(); }
    bool linked(int, int) const override { return false; }
    int road_segment(F, F, int) const override { return 0; }

    void wall_candidates(F x0, F z0, F x1, F z1, int, std::vector<int>& out) const override {
        const WallPt& a = walls_[0];
        const WallPt& b = walls_[1];
        if (max(a.x, b.x) >= x0 && min(a.x, b.x) <= x1 && max(a.z, b.z) >= z0 &&
            min(a.z, b.z) <= z1) {
            out.push_back(0);
            out.push_back(1);
        }
    }

private:
    std::array<WallPt, 2> walls_{};
};

// The console's box around the corners for the push-out leaves out the last one, so a wall that
// only the last corner reaches is never found; one that only a front corner reaches is.
TEST(PushOut, AWallThatOnlyTheLastCornerReachesIsNotFound) {
    bool tried_last = false;
    for (const float heading : {0.3f, -0.3f}) {
        Post post;
        Body body;
        build(body, from_host(2.5f), F(2), F(2), F(kMass), F(kYawInertia), 0);
        body.course = &post;
        body.end = {kZero, kZero, kZero, from_host(heading)};
        end_points(body);
        int rightmost = 0;
        for (int i = 1; i < kCorners; ++i) {
            if (end_of(body.points[i]).x > end_of(body.points[rightmost]).x) {
                rightmost = i;
            }
        }
        float next = -100;
        for (int i = 0; i < kCorners; ++i) {
            if (i != rightmost) {
                next = std::max(next, to_host(end_of(body.points[i]).x));
            }
        }
        // Through the rightmost corner alone.
        const float x = (to_host(end_of(body.points[rightmost]).x) + next) / 2;
        post.place(from_host(x), F(-5), F(5));
        const Pose before = body.end;
        fn::push_out(body);
        const bool moved = body.end.x.bits != before.x.bits || body.end.y.bits != before.y.bits;
        EXPECT_EQ(moved, rightmost != kCorners - 1) << "corner " << rightmost;
        tried_last |= rightmost == kCorners - 1;
    }
    EXPECT_TRUE(tried_last);
}

// A corner whose push onto the wall would be longer than half a metre slides to the segment's end
// instead. Here the deepest corner's push squared is one place above a quarter: the car slides
// the length of the wall, clear of it, rather than stepping back onto it.
TEST(PushOut, ACornerMoreThanHalfAMetreDeepSlidesToTheWallsEnd) {
    Post post;
    Body body;
    build(body, from_host(2.5f), F(2), F(2), F(kMass), F(kYawInertia), 0);
    body.course = &post;
    body.end = {kZero, kZero, kZero, ee::bits(0x3E99999D)};  // 0.3000001
    end_points(body);
    post.place(ee::bits(0x3FCF824C), F(-5), F(5), F(3));  // 1.6211 m, leaning 3 m either way
    fn::push_out(body);
    EXPECT_EQ(body.end.x.bits, 0x408496D8u);  // 4.143413
    EXPECT_EQ(body.end.y.bits, 0x40CA4974u);  // 6.321954
}

// A wall segment 2^-64 long at the origin, too short for its length's square to be more than
// zero, and a car's nose lying along the axis across it, one corner just inside: the push puts
// that corner on the wall, and where the program guards the segment's missing length the
// corner keeps the segment's direction as it is; where it does not, the direction is scaled by
// the saturated root of zero.
TEST(PushOut, ASegmentTooShortForItsLengthKeepsItsDirectionAsItIsWhereGuarded) {
    for (const Program program : {Program::ntsc_u, Program::ntsc_j}) {
        Post post;
        post.place(kZero, kZero, ee::bits(0x1F800000));
        Body body;
        body.behaviour = Behaviour::of(program);
        build(body, from_host(2.5f), F(2), F(2), F(kMass), F(kYawInertia), 0);
        body.course = &post;
        body.end = {from_host(-0.2f), from_host(-2.5f), kZero, kZero};
        end_points(body);
        fn::push_out(body);
        EXPECT_EQ(body.points[1].flags, Point::kOnWall) << static_cast<int>(program);
        const PointHold& hold = body.holds[1];
        EXPECT_EQ(hold.wall_dir_x.bits, 0u) << static_cast<int>(program);
        EXPECT_EQ(hold.wall_dir_y.bits, program == Program::ntsc_j ? 0x5FFFFFFEu : 0x1F800000u);
    }
}

}  // namespace
}  // namespace trov::sim::collide::exact
