/*
 * Hits gathered tick by tick are turned into the force feedback state of each player's pad, once a
 * frame. `after_tick` takes two values for player one and then two for player two; `frame` scales
 * the largest into an impact, writes it to the InputManager with the brake and the options of the
 * seat, and starts gathering again. A player who may not feel the car keeps the age
 * kNoFeedbackAge.
 */
#include "race/screen/drive/wheel_feedback.h"

#include <gtest/gtest.h>

#include "input/input_manager.h"
#include "pad/control_inputs.h"
#include "sim/view/vehicle_state.h"
#include "sim/view/vehicle_telemetry.h"

namespace trov::race_screen {
namespace {

class WheelFeedbackTest : public testing::Test {
protected:
    // Every seat points at the same state, telemetry and inputs of the fixture, so a test changes
    // the inputs before the frame that should see them. The fixed false says that the player has
    // not finished.
    WheelFeedback::Seat seat(bool vibration = true, bool force_feedback = true) {
        return {&state, &telemetry, &inputs, false, vibration, force_feedback};
    }

    const InputPlayer& player(int index) const { return input.players[index]; }

    InputManager input;
    sim::VehicleState state;
    sim::VehicleTelemetry telemetry;
    sim::ControlInputs inputs;
    WheelFeedback feedback;
};

TEST_F(WheelFeedbackTest, AFrameCarriesTheLargestHitSinceTheLastAndStartsAgain) {
    feedback.after_tick(-3000, 500, 0, 0);
    feedback.after_tick(1000, -4000, 0, 0);
    inputs.brake = 0.5f;
    feedback.frame(input, seat(true, false), nullptr, false);
    EXPECT_EQ(player(0).ffb_age, 0.0);
    // The largest value of the two ticks is 4000, whose sign does not matter, and it gives 0.8.
    EXPECT_FLOAT_EQ(player(0).ffb_state.impact, 0.8f);
    EXPECT_FLOAT_EQ(player(0).ffb_state.brake, 0.5f);
    // Vibration alone switches on the triggers; the wheel waits for the force feedback option,
    // which this seat has off.
    EXPECT_TRUE(player(0).ffb_state.triggers_on);
    EXPECT_FALSE(player(0).ffb_state.wheel_on);

    feedback.frame(input, seat(), nullptr, false);
    // No tick came between the two frames, so the hit of the first must not be felt twice.
    EXPECT_FLOAT_EQ(player(0).ffb_state.impact, 0.0f);
    EXPECT_EQ(player(1).ffb_age, kNoFeedbackAge);
}

TEST_F(WheelFeedbackTest, NothingReachesAPadThatMayNotFeelTheCar) {
    struct Case {
        const char* what;
        bool vibration;
        bool force_feedback;
        bool finished;
        bool held;
    };
    const Case cases[] = {
        {"both options off", false, false, false, false},
        {"the player finished", true, true, true, false},
        {"a replay, a demonstration or the window away", true, true, false, true},
    };
    for (const Case& c : cases) {
        // New pads for each case keep the age at its starting value, so a frame that wrote to them
        // would show.
        InputManager pads;
        WheelFeedback::Seat one = seat(c.vibration, c.force_feedback);
        one.finished = c.finished;
        WheelFeedback::Seat two = one;
        // Both players take a hard hit, so it is the seat or the hold, not a lack of force, that
        // keeps the pads still.
        feedback.after_tick(9000, 0, 9000, 0);
        feedback.frame(pads, one, &two, c.held);
        EXPECT_EQ(pads.players[0].ffb_age, kNoFeedbackAge) << c.what;
        EXPECT_EQ(pads.players[1].ffb_age, kNoFeedbackAge) << c.what;
    }
}

TEST_F(WheelFeedbackTest, PlayerTwoFeelsItsOwnCar) {
    feedback.after_tick(0, 0, 10000, 0);
    feedback.frame(input, seat(), nullptr, false);
    EXPECT_FLOAT_EQ(player(0).ffb_state.impact, 0.0f);
    EXPECT_EQ(player(1).ffb_age, kNoFeedbackAge);
    // The hit is given again because a frame uses up what was gathered before it.
    feedback.after_tick(0, 0, 10000, 0);
    const WheelFeedback::Seat two = seat();
    feedback.frame(input, seat(), &two, false);
    // 10000 reaches the full 1.0, where the scale seen with 4000 would give 2: the impact is
    // capped.
    EXPECT_FLOAT_EQ(player(1).ffb_state.impact, 1.0f);
}

}  // namespace
}  // namespace trov::race_screen
