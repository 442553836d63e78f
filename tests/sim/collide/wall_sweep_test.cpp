#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "sim/collide/motion.h"
#include "sim/collide/plane.h"
#include "sim/collide/sweep.h"

namespace trov::sim::collide::exact {
namespace {

using ee::from_host;

/// A closed wall line of many segments at every angle around a centre, each a candidate for any
/// box, so that the corners of a body near it start and end on either side of many lines.
class Star : public Course {
public:
    Star(std::mt19937& random, double centre_x, double centre_y) {
        std::uniform_real_distribution<double> radius(6, 14);
        constexpr int kPoints = 24;
        for (int i = 0; i < kPoints; ++i) {
            const double angle = 6.283185307179586 * i / kPoints;
            const double r = radius(random);
            walls_.push_back({from_host(static_cast<float>(centre_x + r * std::cos(angle))), F(0),
                              from_host(static_cast<float>(-(centre_y + r * std::sin(angle))))});
        }
        walls_.front().link = kPoints;
        walls_.back().link = -kPoints;
        keep_host_walls(walls_.size());
    }

    const WallPt* walls() const override { return walls_.data(); }
    bool linked(int, int) const override { return false; }
    int road_segment(F, F, int) const override { return 0; }

    void wall_candidates(F, F, F, F, int, std::vector<int>& out) const override {
        for (int i = 0; i < static_cast<int>(walls_.size()); ++i) {
            out.push_back(i);
        }
    }

private:
    std::vector<WallPt> walls_;
};

/// The sweep of one corner against one segment in the console's arithmetic alone, every step
/// taken: the time at which it crosses into the closed side, or 2 for none.
F reference_crossing(const Point& corner, const WallPt* walls, int index) {
    const Vec2 from = position(walls[index]);
    const Vec2 to = position(walls[wall_next(walls, index)]);
    const Vec2 along = to - from;
    const Vec2 start = start_of(corner);
    const Vec2 end = end_of(corner);
    const F end_side = cross(along, end - from);
    const F start_side = cross(along, start - from);
    if (!(end_side < kZero) || !(start_side > kZero)) {
        return kNoHit;
    }
    const Vec2 path = end - start;
    if (cross(path, start - from) < kZero || cross(path, start - to) > kZero) {
        return kNoHit;
    }
    return start_side / (start_side + abs(end_side));
}

// Bodies all around a wall line, some far from the origin, moving up to 1.5 m in a tick at every
// angle: each corner takes the earliest crossing that the console's test of every corner against
// every segment gives, and the body the earliest corner, whatever the host's tests skipped; a
// corner that a contact holds takes none.
TEST(WallSweep, FindsTheCrossingsThatTestingEveryCornerFinds) {
    std::mt19937 random(29);
    std::uniform_real_distribution<double> place(-16, 16);
    std::uniform_real_distribution<double> turn(-3.1416, 3.1416);
    std::uniform_real_distribution<double> speed(-90, 90);
    Behaviour behaviour;
    int hits = 0;
    for (int n = 0; n < 4000; ++n) {
        const double far = n % 4 == 0 ? 2500 : 0;
        const Star star(random, far, -far);
        Body body;
        body.behaviour = behaviour;
        build(body, F(2), F(2), F(2), F(1200), F(1800), 0);
        body.course = &star;
        body.car_x = from_host(static_cast<float>(far + place(random)));
        body.car_y = from_host(static_cast<float>(-far + place(random)));
        body.car_heading = from_host(static_cast<float>(turn(random)));
        body.car_vx = from_host(static_cast<float>(speed(random)));
        body.car_vy = from_host(static_cast<float>(speed(random)));
        body.car_yaw_rate = from_host(static_cast<float>(turn(random)));
        fn::init(body, from_host(1 / 60.0f));
        fn::end_pose(body);
        // A corner that rests on another car, or is held by a wall, is not swept.
        const int held = n % 3 == 0 ? n % kCorners : -1;
        if (held >= 0) {
            body.points[held].flags = n % 2 == 0 ? Point::kOnBody : Point::kOnWall;
        }

        std::array<F, kCorners> earliest;
        earliest.fill(kNoHit);
        std::array<int, kCorners> wall{};
        for (int i = 0; i < kCorners; ++i) {
            for (int index = 0; index < 24 && i != held; ++index) {
                const F time = reference_crossing(body.points[i], star.walls(), index);
                if (time < earliest[i]) {
                    earliest[i] = time;
                    wall[i] = index;
                }
            }
        }
        int first = -1;
        for (int i = 0; i < kCorners; ++i) {
            if (earliest[i] < (first < 0 ? kNoHit : earliest[first])) {
                first = i;
            }
        }

        const bool hit = fn::wall_sweep(body);
        ASSERT_EQ(hit, first >= 0) << n;
        for (int i = 0; i < kCorners; ++i) {
            ASSERT_EQ(body.points[i].hit_time.bits, earliest[i].bits) << n << ", corner " << i;
            if (earliest[i] < kNoHit) {
                ASSERT_EQ(body.holds[i].wall, wall[i]) << n << ", corner " << i;
            }
        }
        if (hit) {
            ASSERT_EQ(body.hit_point, first) << n;
            // The console's product of 1 and a time can lose its last bit.
            const F time = body.t0 + (body.t1 - body.t0) * earliest[first];
            ASSERT_EQ(body.hit_time.bits, time.bits) << n;
            ++hits;
        }
    }
    EXPECT_GT(hits, 400);
}

/// One wall line of three points that bends at (6, 0): up from (6, -20), then on to (`x`, 20).
/// Its two segments are the candidates, the upper first when `upper_first`.
class Bend : public Course {
public:
    Bend(float x, bool upper_first) : upper_first_(upper_first) {
        walls_ = {{F(6), F(0), F(20), std::int16_t{3}},
                  {F(6), F(0), F(0), std::int16_t{0}},
                  {from_host(x), F(0), F(-20), std::int16_t{-3}}};
        keep_host_walls(walls_.size());
    }

    const WallPt* walls() const override { return walls_.data(); }
    bool linked(int, int) const override { return false; }
    int road_segment(F, F, int) const override { return 0; }
    void wall_candidates(F, F, F, F, int, std::vector<int>& out) const override {
        out.push_back(upper_first_ ? 1 : 0);
        out.push_back(upper_first_ ? 0 : 1);
    }

private:
    std::vector<WallPt> walls_;
    bool upper_first_;
};

// A corner whose path runs exactly through the point where the wall bends crosses both segments
// there, each taking the point as its own end; the earlier crossing is kept, and on a tie the
// segment found first.
TEST(WallSweep, ACornerThroughTheBendCrossesBothSegments) {
    for (const float bend_x : {7.3f, 12.5f, 6.2f, 9.7f}) {
        for (const bool upper_first : {false, true}) {
            const Bend bend(bend_x, upper_first);
            Body body;
            build(body, F(2), F(2), F(2), F(1200), F(1800), 0);
            body.course = &bend;
            // Corner 7, at (1, -1.6) of the car, starts 0.37 m short of the bend, moving along x.
            body.car_x = from_host(4.63f);
            body.car_vx = F(60);
            fn::init(body, from_host(1 / 60.0f));
            // Then moved so that the corner lies exactly level with the bend.
            body.car_y = body.car_y - body.points[7].start_y;
            body.ready = 0;
            fn::init(body, from_host(1 / 60.0f));
            fn::end_pose(body);
            ASSERT_TRUE(fn::wall_sweep(body)) << bend_x;
            EXPECT_EQ(body.hit_point, 7) << bend_x;
            EXPECT_EQ(body.hit_wall, upper_first ? 1 : 0) << bend_x;
            EXPECT_EQ(body.hit_time.bits, 0x3EBD70A5u) << bend_x;  // 0.37 of the way
        }
    }
}

}  // namespace
}  // namespace trov::sim::collide::exact
