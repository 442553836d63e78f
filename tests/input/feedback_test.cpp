/*
 * Checks force feedback arithmetic on plain values: a parsed configuration, trigger effects, the
 * feel of wheelspin and the levels sent to a wheel. The functions get their state as arguments, so
 * no device or fixture is needed. The feel of wheelspin is carried from one step to the next by
 * passing the last result back in.
 */
#include <gtest/gtest.h>

#include "core/documents/ini.h"
#include "input/feedback/effects.h"

namespace trov::ffb {
namespace {

TEST(FeedbackConfig, BadValuesTakeDefaultsOrLimits) {
    const auto config = ForceFeedbackConfig::load(IniDocument::parse(
        "[ffb]\nstrength=3\nspring=-1\nsteering=nan\nundersteer=abc\ninvert=Yes\nwheel=2\n"
        "wheel_mode=ZV3"));
    EXPECT_EQ(
        config,
        (ForceFeedbackConfig{
            .wheel = false, .invert = true, .strength = 2, .spring = 0, .wheel_mode = "zv3"}));
}

TEST(FeedbackEffects, TriggersFollowSpeedAndGrip) {
    EXPECT_EQ(brake_trigger_effect({.speed_kmh = 30}, {}), (TriggerEffect{1, 51, 77}));
    EXPECT_EQ(brake_trigger_effect({}, {}), (TriggerEffect{1, 51, 46}));
    EXPECT_EQ(brake_trigger_effect({.brake_buzz = 1}, {}), (TriggerEffect{6, 18, 63, 26}));
    EXPECT_EQ(throttle_trigger_effect({.throttle_feel = 0.3f}, {}), (TriggerEffect{6, 60, 8, 26}));
    EXPECT_EQ(brake_trigger_effect({.triggers_on = false}, {}), trigger_off());
    EXPECT_FLOAT_EQ(impulse_brake({.brake_buzz = 0.5f}, 0.01), 0.65f);
    EXPECT_FLOAT_EQ(impulse_brake({.brake_buzz = 0.5f}, 0.06), 0.26f);
}

TEST(FeedbackEffects, WheelspinIsFeltForAWhile) {
    ThrottleFeel feel = felt_traction({}, 0.01f, 0.016f);
    feel = felt_traction(feel, 0, 0.25f);
    EXPECT_EQ(feel.level, 0.125f);
    EXPECT_EQ(felt_traction(feel, 0, 0.1f).level, 0.0f);
}

TEST(FeedbackEffects, WheelForcesFollowTheModel) {
    // The three spring levels are 9, 30 and 60 percent of 32767, without the fraction.
    EXPECT_EQ(wheel_spring_coefficient({}, {}), 2949);
    EXPECT_EQ(wheel_spring_coefficient({.speed_kmh = 200, .understeer = 1}, {}), 9830);
    EXPECT_EQ(wheel_spring_coefficient({}, {.wheel_mode = "zv3"}), 19660);
    // Two full forces at double strength still stop at 32767. The next level, 16384, is half of
    // that, rounded up from 16383.5.
    EXPECT_EQ(wheel_constant_level({.steer_force = 1, .impact = 1}, {.strength = 2}), 32767);
    EXPECT_EQ(wheel_constant_level({.steer_force = -0.25f, .impact = 0.5f}, {.invert = true}),
              16384);
}

}  // namespace
}  // namespace trov::ffb
