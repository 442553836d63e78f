/*
 * Tests the timing between the display and the simulation. FixedStep turns elapsed time into whole
 * ticks and keeps the fraction, FramePacer smooths the measured frame times, and interpolate
 * blends two vehicle states, with the quaternion functions tested alongside. The clocks carry
 * state from call to call, so the order of the calls in each test matters.
 */
#include <gtest/gtest.h>

#include "core/maths/numeric.h"
#include "race/clock/fixed_step.h"
#include "race/clock/frame_pacer.h"
#include "race/clock/interpolate.h"
#include "race/clock/quaternion.h"

namespace trov::race {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(FixedStep, KeepsFractionsButDropsTicksBeyondTheCap) {
    FixedStep clock;
    EXPECT_EQ(clock.advance(1.5 * kFrame, 8), 1);
    // Negative and NaN times add nothing and leave the stored half tick alone.
    EXPECT_EQ(clock.advance(-1, 8), 0);
    EXPECT_EQ(clock.advance(NAN, 8), 0);
    // 14.75 ticks and the stored 0.5 make 15.25. Eight are run, seven are dropped and the 0.25
    // stays, so a long stall does not leave a backlog.
    EXPECT_EQ(clock.advance(14.75 * kFrame, 8), 8);
    EXPECT_NEAR(clock.remainder / clock.step, 0.25, 1e-9);
    EXPECT_EQ(clock.advance(1e30, 8), 8);
}

TEST(FixedStep, CatchesUpWithARemoteClockAndNeverGoesBack) {
    FixedStep clock;
    std::int64_t done = 0;
    // The target is 40.5 ticks: the cap allows 30 now and the next call the other 10, with done
    // updated through the reference. The half tick is left in the remainder.
    EXPECT_EQ(clock.follow(40.5, done, 30), 30);
    EXPECT_EQ(clock.follow(40.5, done, 30), 10);
    EXPECT_DOUBLE_EQ(clock.remainder, kFrame / 2);
    // A remote clock behind the ticks already done runs nothing and clears the remainder; done
    // stays at 40.
    EXPECT_EQ(clock.follow(20, done, 30), 0);
    EXPECT_EQ(done, 40);
    EXPECT_EQ(clock.remainder, 0);
}

TEST(FramePacer, AbsorbsJitterWithoutLosingTime) {
    FramePacer pacer;
    double drift = 0;
    for (int frame = 0; frame < 600; ++frame) {
        // The measured frames alternate between about 14.7 and 18.7 ms, which average to one 60 Hz
        // frame.
        const double measured = kFrame + (frame % 2 ? 0.002 : -0.002);
        const double paced = pacer.step(measured).first;
        drift += measured - paced;
        if (frame > 200) {
            ASSERT_NEAR(paced, kFrame, 0.0005) << frame;
        }
    }
    EXPECT_NEAR(drift, 0, 0.004);
    EXPECT_NEAR(pacer.step(2 * kFrame).first, 2 * kFrame, 0.0005);
}

TEST(FramePacer, AdaptsWhenTheDisplayChangesItsPace) {
    FramePacer pacer;
    pacer.step(kFrame);
    pacer.step(kFrame);
    EXPECT_TRUE(pacer.locked);
    for (int frame = 0; frame < 8; ++frame) {
        pacer.step(2 * kFrame);
    }
    EXPECT_DOUBLE_EQ(pacer.period, 2 * kFrame);
    // One frame off the period is tolerated; a second in a row gives up the lock.
    pacer.step(kFrame / 2);
    EXPECT_TRUE(pacer.locked);
    pacer.step(kFrame / 2);
    EXPECT_FALSE(pacer.locked);
    EXPECT_EQ(pacer.step(0.3), std::pair(0.3, 0.3));
    EXPECT_EQ(pacer.period, 0);
}

TEST(Quaternion, RotationsComposeAndBlendAlongTheShorterArc) {
    const sim::Quat quarter = quat_mul(quat_from_yaw(kPi / 8), quat_from_yaw(3 * kPi / 8));
    EXPECT_LT(length(rotate(quarter, {0, 0, -1}) - sim::Vec3{-1, 0, 0}), 1e-6);
    const sim::Quat roll{std::sqrt(0.5f), 0, 0, std::sqrt(0.5f)};
    const sim::Vec3 v{1, 2, 3};
    // The right-hand factor of a product turns the vector first.
    EXPECT_LT(length(rotate(quat_mul(quarter, roll), v) - rotate(quarter, rotate(roll, v))), 1e-5);

    EXPECT_NEAR(slerp({}, quarter, 0.25f).y, quat_from_yaw(kPi / 8).y, 1e-6);
    // A negated quaternion is the same rotation, so a blend halfway must not move.
    EXPECT_NEAR(slerp(quarter, {-quarter.w, 0, -quarter.y, 0}, 0.5f).y, quarter.y, 1e-6);
    EXPECT_EQ(normalize(sim::Quat{0, 0, 0, 0}), sim::Quat{});
}

TEST(Interpolate, BlendsMotionAndTakesTheRestFromTheNewerState) {
    const sim::VehicleState older;
    sim::VehicleState newer{.position = {4, 0, 0}, .rpm = 4000, .gear = 3};
    newer.look = {.wing_pos = 1, .face_shown = 2, .face_blend = 1};
    // The wheel turned 3.5 rad forwards and its angle wrapped at pi. The delta keeps the true way
    // round, so halfway is 1.75; wheel 1 has no delta and takes the shorter way back, to 1.75 -
    // pi.
    newer.wheels[0] = {.spin = 3.5f - 2 * kPi, .spin_delta = 3.5f, .load = 900};
    newer.wheels[1] = {.spin = 3.5f};

    const sim::VehicleState half = interpolate(older, newer, 0.5f);
    EXPECT_EQ(half.position.x, 2);
    EXPECT_EQ(half.rpm, 2000);
    EXPECT_EQ(half.gear, 3);
    EXPECT_EQ(half.look.wing_pos, 0.5f);
    EXPECT_EQ(half.look.face_blend, 1);
    EXPECT_EQ(half.wheels[0].load, 900);
    EXPECT_NEAR(half.wheels[0].spin, 1.75f, 1e-5);
    EXPECT_NEAR(half.wheels[1].spin, 1.75f - kPi, 1e-5);
    EXPECT_EQ(interpolate(older, newer, 7).position.x, 4);
}

}  // namespace
}  // namespace trov::race
