/*
 * Tests both directions of the pad: ControlMapper turns buttons and stick into driving inputs, and
 * RumbleModel turns telemetry and impacts into motor strengths. Both keep state between updates,
 * such as held buttons or a running jolt, so the repeated calls are part of the tests.
 */
#include <gtest/gtest.h>

#include "race/controls/control_mapper.h"
#include "race/controls/rumble_model.h"

namespace trov::race {
namespace {

TEST(ControlMapper, TheStickOverridesTheButtonsOnceItLeavesItsDeadZone) {
    // 121 and 135 are positions inside the dead zone, on either side of the centre, and both steer
    // exactly 0.
    const std::pair<int, float> sticks[] = {{0, -1}, {121, 0}, {135, 0}, {255, 1}};
    for (const auto& [byte, steer] : sticks) {
        EXPECT_EQ(stick_to_steer(byte, {}), steer) << byte;
    }
    ControlMapper mapper;
    PadState pad;
    pad.press(PadButton::Left);
    EXPECT_EQ(mapper.update(pad).steer, -1.0f);
    EXPECT_EQ(mapper.steer_kind, sim::kSteerButtons);
    pad.axes[0] = 192;
    // A straight line from 135 to 255 would give 57 / 120 = 0.475; the response is gentler than
    // that near the centre.
    EXPECT_NEAR(mapper.update(pad).steer, 0.3915f, 1e-3);
    EXPECT_EQ(mapper.steer_kind, sim::kSteerStick);
}

TEST(ControlMapper, ShiftsOncePerPressAndReadsMissingPressureAsFull) {
    ControlMapper mapper;
    // The button bits are set without any pressure, as from a pad that reports none.
    const PadState pad{.buttons = pad_bit(PadButton::R2) | pad_bit(PadButton::Cross)};
    EXPECT_EQ(mapper.update(pad), (sim::ControlInputs{.throttle = 1, .shift_up = true}));
    EXPECT_FALSE(mapper.update(pad).shift_up);
}

TEST(ControlMapper, TheReversePedalBrakesOrDrivesByTransmission) {
    ControlMapper mapper;
    PadState pad;
    pad.press(PadButton::Cross, 0.5f);
    pad.press(PadButton::Triangle);
    // With the automatic, the reverse pedal brakes fully and the half-pressed throttle is dropped.
    EXPECT_EQ(mapper.update(pad), (sim::ControlInputs{.brake = 1}));
    EXPECT_TRUE(mapper.reverse_held);
    mapper.automatic = false;
    EXPECT_EQ(mapper.update(pad), (sim::ControlInputs{.throttle = 1, .automatic = false}));
}

TEST(RumbleModel, AnImpactJoltsAPlayersPadForAQuarterSecond) {
    RumbleModel model;
    sim::VehicleTelemetry telemetry{.rumble = 300, .pad_driven = true};
    model.update({}, &telemetry, {.impact = 1.5f}, {}, 0.1);
    EXPECT_EQ(model.rumble(false, false), 0);
    model.update({}, &telemetry, {.impact = 16}, {}, 0.1);
    EXPECT_EQ(model.rumble(false, true), 0xFFB2);
    EXPECT_EQ(model.rumble(false, false), 0xFF59);
    EXPECT_EQ(model.rumble(true, false), 0x7F00);
    // Losing the telemetry silences the jolt at once, and its return does not bring the jolt back.
    model.update({}, nullptr, {}, {}, 0.1);
    EXPECT_EQ(model.rumble(false, false), 0);
    model.update({}, &telemetry, {}, {}, 0.1);
    EXPECT_EQ(model.rumble(false, false), 0);
}

TEST(RumbleModel, WheelspinBuzzesTheSmallMotor) {
    sim::VehicleState state;
    state.wheels[2].grounded = true;
    state.wheels[2].slip_ratio = -1;
    const sim::VehicleTelemetry telemetry{.steer_force = 1, .pad_driven = true};
    RumbleModel model;
    model.update(state, &telemetry, {}, {.throttle = 1}, 0.1);
    EXPECT_EQ(PadRumble::unpack(model.rumble(false, false)), (PadRumble{102, 35}));
    EXPECT_EQ(feedback(state, telemetry, {}, 0, 0).steer_force, 1.0f);
}

}  // namespace
}  // namespace trov::race
