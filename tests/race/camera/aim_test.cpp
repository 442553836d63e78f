/*
 * Checks the aiming of the course camera from its angle helpers up to whole steps. CourseCameraAim
 * takes the eye, the look point and the zoom, runs fixed steps for the time that has passed, and
 * smooths the line of sight with AimFilter when the shot tracks. The first step has no past to
 * smooth from, so each test makes one before it looks at the filters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "race/camera/direction/course_camera_aim.h"

namespace trov::race {
namespace {

TEST(CourseCameraAim, AngleHelpers) {
    // The difference takes the short way round: 170 - (-170) is 340, which is the same turn as
    // -20.
    const std::tuple<float, float, float> diffs[] = {
        {170, -170, -20}, {-170, 170, 20}, {10, 10, 0}};
    for (const auto& [a, b, expected] : diffs) {
        EXPECT_EQ(angle_diff(a, b), expected) << a << " - " << b;
    }
    // Both ends of the range can come out: 360 stays 360 and -360 becomes 360, while 720 becomes
    // 0.
    const std::pair<float, float> wraps[] = {{720, 0}, {360, 360}, {-10, 350}, {-360, 360}, {0, 0}};
    for (const auto& [a, expected] : wraps) {
        EXPECT_EQ(angle_wrap360(a), expected) << a;
    }
    EXPECT_EQ(ee::to_host(ease(ee::from_host(-1))), 0);
    // Half the way in is already three quarters of the way out, and input outside 0..1 is held to
    // the ends.
    EXPECT_EQ(ee::to_host(ease(ee::from_host(0.5f))), 0.75f);
    EXPECT_EQ(ee::to_host(ease(ee::from_host(2))), 1);

    const Vec3 d{3, -2, -5};
    const Vec3 back = aim_direction(aim_yaw(d), aim_pitch(d));
    EXPECT_NEAR(back.x, d.x / length(d), 1e-5f);
    EXPECT_NEAR(back.y, d.y / length(d), 1e-5f);
    EXPECT_NEAR(back.z, d.z / length(d), 1e-5f);
}

TEST(CourseCameraAim, FiltersStayWithinTheirLimits) {
    AimFilter filter;
    filter.reset(10, 10, 15, 0, 1, 99);
    EXPECT_EQ(filter.lead(15), filter.last) << "no change, no lead";
    float previous_rate = filter.rate;
    for (int i = 0; i < 300; ++i) {
        // Jumps of 37 degrees a step, wrapping at 360, push the filter against both its rate limit
        // and its limit on the change of rate.
        filter.step(std::fmod(10.0f + 37.0f * i, 360.0f), 15, 1, false);
        EXPECT_LE(std::abs(filter.rate), 250);
        EXPECT_LE(std::abs(filter.rate - previous_rate), 25.0f + 1e-3f);
        previous_rate = filter.rate;
    }
    // The count stops at 128 although 300 steps were made.
    EXPECT_EQ(filter.count, 128);

    ZoomSpring zoom{.value = 1};
    for (int i = 0; i < 200; ++i) {
        // A far larger zoom and then none at all drive the spring to both limits, which differ: it
        // may fall three times as fast as it rises.
        zoom.step(i < 100 ? 50.0f : 0.0f, 1);
        EXPECT_GE(zoom.rate, -30);
        EXPECT_LE(zoom.rate, 10);
    }
    ZoomSpring weightless{.value = 1};
    weightless.step(10, 0);
    EXPECT_EQ(weightless.value, 1) << "no pull towards a larger zoom";
    weightless.step(0, 0);
    EXPECT_LT(weightless.value, 1);
}

TEST(CourseCameraAim, FirstStepAimsExactlyAndTheTrackingFollows) {
    CourseCameraAim aim;
    CourseCameraAim::In in{.eye = {0, 5, 0}, .look = {20, 0, -20}, .zoom = 3, .tracking = true};
    const CourseCameraAim::Out first = aim.advance(in, 1.0 / 60);
    EXPECT_EQ(first.yaw, aim_yaw(in.look - in.eye));

    // The car drives past; the pan catches up with it and the look stays at its distance.
    for (int i = 1; i <= 180; ++i) {
        // Half a metre a step is 30 m/s, which takes the car from x = 20 to x = -70, right past
        // the eye.
        in.look = {20.0f - 0.5f * i, 0, -20};
        aim.advance(in, 1.0 / 60);
    }
    const CourseCameraAim::Out late = aim.advance(in, 1.0 / 60);
    EXPECT_LT(std::abs(angle_diff(late.yaw, aim_yaw(in.look - in.eye))), 10);
    EXPECT_NEAR(length(late.look - in.eye), length(in.look - in.eye), 1e-3f);

    // A shot that does not track gives the exact line of sight on every step.
    CourseCameraAim fixed;
    CourseCameraAim::In still{.eye = {0, 5, 0}, .look = {10, 0, 0}, .zoom = 2};
    fixed.advance(still, 1.0 / 60);
    still.look = {0, 0, 10};
    fixed.advance(still, 1.0 / 60);
    EXPECT_EQ(fixed.current.yaw, aim_yaw(still.look - still.eye));
    EXPECT_EQ(fixed.yaw_filter.count, 1) << "the filters were left alone";
}

TEST(CourseCameraAim, LongFrameRunsTwelveStepsAndDropsTheRest) {
    CourseCameraAim aim;
    CourseCameraAim::In in{.eye = {0, 5, 0}, .look = {20, 0, -20}, .zoom = 3, .tracking = true};
    aim.advance(in, 1.0 / 60);
    aim.advance(in, 1.0);
    // One second holds 60 steps. The 13 are the first call's single step and the twelve allowed
    // here, and the clock at 0 shows that the other 48 are not owed to the next call.
    EXPECT_EQ(aim.yaw_filter.count, 13);
    EXPECT_EQ(aim.clock, 0);
}

}  // namespace
}  // namespace trov::race
