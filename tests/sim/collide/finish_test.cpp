// The end of a collision step: the pose and spin it hands back to the car, the rumble its impacts
// leave, the turn of a car that a wall has stopped, and which of its ends a hit marks.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "sim/collide/plane.h"
#include "sim/collide/push_out.h"
#include "sim/collide/step.h"

namespace trov::sim::collide::exact {
namespace {

using ee::from_host;
using ee::to_host;

constexpr int kMass = 1200;
constexpr int kYawInertia = 1800;

TEST(CollisionCommit, BoundsHeadingAndSpinExceptOnNtscJ) {
    const auto committed = [](Program program, int heading, int yaw_rate) {
        Body body;
        body.behaviour = Behaviour::of(program);
        body.end.heading = F(heading);
        body.yaw_rate = F(yaw_rate);
        fn::commit(body);
        return body;
    };
    EXPECT_EQ(committed(Program::ntsc_u, 47, 0).car_heading, F(47));
    EXPECT_NEAR(to_host(committed(Program::ntsc_u, -48, 0).car_heading), 2.2655, 1e-4);
    EXPECT_EQ(committed(Program::ntsc_u, 0, -70).car_yaw_rate.bits, 0xC27B53D2u);
    EXPECT_EQ(committed(Program::ntsc_u, 0, 70).car_yaw_rate.bits, 0x427B53D2u);
    EXPECT_EQ(committed(Program::vexlin4, 0, -70).car_yaw_rate.bits, 0xC27B53D0u);
    EXPECT_EQ(committed(Program::ntsc_j, 100, 80).car_heading, F(100));
    EXPECT_EQ(committed(Program::ntsc_j, 100, 80).car_yaw_rate, F(80));
}

// Eight whole turns or more come off a heading, by each program's own half turn and turn: the
// last bits of both show in what is left.
TEST(CollisionCommit, TakesWholeTurnsOffByEachProgramsOwnTurn) {
    struct Case {
        Program program;
        float heading;
        std::uint32_t wrapped;
    };
    const Case cases[] = {
        {Program::ntsc_u, -48, 0x4010FDA0},    // 2.2655
        {Program::ntsc_u, 50.5f, 0x3E702600},  // 0.2345
        {Program::ntsc_u, -53, 0xC02F0260},    // -2.7345
        {Program::vexlin4, -48, 0x4010FD90},  {Program::vexlin4, 50.5f, 0x3E702700},
        {Program::vexlin4, -53, 0xC02F0270},
    };
    for (const Case& c : cases) {
        const F wrapped = fn::wrap_heading(from_host(c.heading), Behaviour::of(c.program));
        EXPECT_EQ(wrapped.bits, c.wrapped) << static_cast<int>(c.program) << ", " << c.heading;
    }
}

TEST(CollisionEffects, TheRumbleHoldsTheStrongestRecentImpact) {
    Body body;
    F rumble;
    body.behaviour.steps = 50;
    body.rumble_out = &rumble;
    const auto after = [&](float impact, int quiet_ticks) {
        for (int tick = 0; tick <= quiet_ticks; ++tick) {
            body.impact = from_host(tick == 0 ? impact : 0);
            fn::effects(body);
        }
        return to_host(rumble);
    };
    EXPECT_EQ(after(0.3f, 5), 0.3f);
    EXPECT_EQ(after(1.5f, 18), 1);
    EXPECT_EQ(after(0.5f, 0), 1);
    EXPECT_EQ(after(0, 0), 0);
}

// The rumble holds for 24 ticks at 60 a second from the strongest impact: one no stronger does
// not hold it longer, and where no impact has started it, a rumble set by the car's own state is
// left as it stands.
TEST(CollisionEffects, OnlyAStrongerImpactHoldsTheRumbleLonger) {
    Body body;
    F rumble;
    body.rumble_out = &rumble;
    std::vector<float> felt;
    for (int tick = 0; tick <= 24; ++tick) {
        body.impact = from_host(tick == 0 || tick == 10 ? 0.5f : 0);
        fn::effects(body);
        felt.push_back(to_host(rumble));
    }
    EXPECT_EQ(felt[23], 0.5f);
    EXPECT_EQ(felt[24], 0);

    Body quiet;
    F posed = from_host(0.7f);
    quiet.rumble_out = &posed;
    quiet.impact = kZero;
    fn::effects(quiet);
    EXPECT_EQ(to_host(posed), 0.7f);
}

// A stronger impact during a rumble raises the rumble to that impact, and never lowers one that
// the car's own state has set higher.
TEST(CollisionEffects, AStrongerImpactRaisesTheRumbleAndNeverLowersIt) {
    Body body;
    F rumble;
    body.rumble_out = &rumble;
    const auto felt = [&](float impact, float before) {
        rumble = from_host(before);
        body.impact = from_host(impact);
        fn::effects(body);
        return to_host(rumble);
    };
    EXPECT_EQ(felt(0.3f, 0), 0.3f);
    EXPECT_EQ(felt(0.5f, 0.9f), 0.9f);
    EXPECT_EQ(felt(0.7f, 0.2f), 0.7f);
}

// One impact's rumble lasts 24 ticks at 60 a second and 20 at 50, a tick less under the last two
// programs.
TEST(CollisionEffects, TheRumbleLastsItsProgramsTicks) {
    struct Case {
        Program program;
        int steps, ticks;
    };
    for (const Case c : {Case{Program::ntsc_u, 60, 24}, Case{Program::ntsc_u, 50, 20},
                         Case{Program::vexlin4, 60, 23}, Case{Program::vexlin5, 50, 19}}) {
        Body body;
        body.behaviour = Behaviour::of(c.program);
        body.behaviour.steps = c.steps;
        F rumble;
        body.rumble_out = &rumble;
        int held = 0;
        for (int tick = 0; tick < 40; ++tick) {
            body.impact = from_host(tick == 0 ? 0.5f : 0);
            fn::effects(body);
            held += rumble.bits == from_host(0.5f).bits ? 1 : 0;
        }
        EXPECT_EQ(held, c.ticks) << static_cast<int>(c.program) << " at " << c.steps;
    }
}

// The outline's first four corners are its front ones, the last four its rear ones.
TEST(CornerHit, MarksTheFrontForTheFirstFourCornersAndTheRearForTheLastFour) {
    for (int corner = 0; corner < kCorners; ++corner) {
        Body body;
        mark_corner_hit(body, corner);
        EXPECT_EQ(body.hit_front, corner < 4 ? 1 : 0) << corner;
        EXPECT_EQ(body.hit_rear, corner < 4 ? 0 : 1) << corner;
    }
}

// A car that a wall stops within the first tenth of the tick, and that then moves at under
// 1 m/s either way, turns as it steers, at 20 rad/s at full lock; each program with the tenth its
// compiler made.
TEST(Stuck, ACarStoppedEarlyTurnsAsItSteers) {
    struct Case {
        Program program;
        float vel_x, vel_y;
        std::uint32_t t;
        std::int8_t steer;
        std::uint32_t yaw_rate;  ///< after, from zero; 0 for none
    };
    const Case cases[] = {
        {Program::ntsc_u, 0.5f, -0.5f, 0x3DCCCCCC, 100, 0x3EAAAAAB},
        {Program::ntsc_u, 0.5f, -0.5f, 0x3DCCCCCD, 100, 0},  // the tenth itself
        {Program::ntsc_u, 0.99999994f, 0, 0, 37, 0x3DFC9630},
        {Program::ntsc_u, -1, 0, 0, 37, 0},
        {Program::ntsc_u, 0, 0.99999994f, 0, -58, 0xBE45F92C},
        {Program::ntsc_u, 0, -1, 0, -58, 0},
        {Program::ntsc_u, 0, 0, 0, 13, 0x3D317E4B},
        {Program::vexlin4, 0.5f, 0.5f, 0x3DCCCCCB, 91, 0x3E9B4E81},
        {Program::vexlin4, 0.5f, 0.5f, 0x3DCCCCCC, 91, 0},
    };
    for (const Case& c : cases) {
        Body body;
        body.behaviour = Behaviour::of(c.program);
        build(body, from_host(2.5f), F(2), F(2), F(kMass), F(kYawInertia), 0);
        body.wall_contact = 1;  // the later programs nudge only a car against a wall
        body.dt = from_host(1 / 60.0f);
        body.vel_x = from_host(c.vel_x);
        body.vel_y = from_host(c.vel_y);
        body.steer_pct = c.steer;
        fn::stuck(body, ee::bits(c.t));
        EXPECT_EQ(body.yaw_rate.bits, c.yaw_rate)
            << static_cast<int>(c.program) << ", " << c.vel_x << ", " << c.vel_y << ", " << c.t;
    }
}

/// One wall segment, from (6, -1) up to (6, 0), its open side toward -x; a candidate for any box.
class Stub : public Course {
public:
    Stub() {
        walls_ = {{{F(6), kZero, kOne, std::int16_t{2}}, {F(6), kZero, kZero, std::int16_t{-2}}}};
        keep_host_walls(walls_.size());
    }

    const WallPt* walls() const override { return walls_.data(); }
    bool linked(int, int) const override { return false; }
    int road_segment(F, F, int) const override { return 0; }
    void wall_candidates(F, F, F, F, int, std::vector<int>& out) const override {
        out.push_back(0);
    }

private:
    std::array<WallPt, 2> walls_{};
};

// A car square to the wall, 2.5 m wide, ends the tick with its front right corner a quarter
// metre into the wall; the cut side from that corner to the next passes exactly through the
// wall's end. That side still reaches the wall, and pushes the car back out of it.
TEST(PushOut, ASideThroughTheWallsEndStillPushesItsCornerOut) {
    const Stub stub;
    Body body;
    build(body, F(2), F(2), from_host(2.5f), F(kMass), F(kYawInertia), 0);
    body.course = &stub;
    body.end = {F(5), from_host(-1.75f), kZero, kZero};
    // Placed by hand, as a heading of exactly zero places them: the cut is half a metre.
    for (Point& point : body.points) {
        point.end_x = body.end.x + point.x;
        point.end_y = body.end.y + point.y;
    }
    fn::push_out(body);
    EXPECT_EQ(to_host(body.end.x), 4.75f);
    EXPECT_EQ(body.points[0].flags, Point::kOnWall);
}

}  // namespace
}  // namespace trov::sim::collide::exact
