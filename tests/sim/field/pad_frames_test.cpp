#include "sim/field/pad_frames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sample/program/program.h"
#include "sim/build/constant_blocks.h"
#include "sim/car/control/response.h"
#include "sim/program/program_data.h"

// From a player's controls to the frame that drives a car: each channel held to its range, a
// wheel's position to its ten bits, and a pressed pedal given the channel whose response comes
// nearest the pressure.

namespace trov::race {
namespace {

using sim::exact::PadFrame;

constexpr int kFull = PadFrame::kFullScale;

TEST(PadFrames, TheControlsChannelsStopAtTheirRanges) {
    const struct {
        float steer, throttle;
        int steer_channel, throttle_channel;
    } cases[] = {
        {1, 1, -kFull, kFull},
        {1.5f, 2, -kFull, kFull},
        {-1.5f, -0.5f, kFull, 0},
        {-0.5f, 0.25f, kFull / 2, kFull / 4},
        {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    for (const auto& c : cases) {
        sim::ControlInputs inputs;
        inputs.steer = c.steer;
        inputs.throttle = inputs.brake = c.throttle;
        const PadFrame frame = exact_inputs_frame(inputs, false);
        EXPECT_EQ(frame.steer, c.steer_channel) << c.steer;
        EXPECT_EQ(frame.throttle, c.throttle_channel) << c.throttle;
        EXPECT_EQ(frame.brake, c.throttle_channel) << c.throttle;
    }
}

// The keyboard's hand brake pulls the third channel and its reverse the fourth, each alone, so
// that a hand brake never selects reverse.
TEST(PadFrames, TheHandBrakeAndReverseEachTakeTheirOwnChannel) {
    const struct {
        bool handbrake, reverse;
        int third, fourth;
    } cases[] = {
        {false, false, 0, 0},
        {true, false, kFull, 0},
        {false, true, 0, kFull},
        {true, true, kFull, kFull},
    };
    for (const auto& c : cases) {
        sim::ControlInputs inputs;
        inputs.handbrake = c.handbrake;
        const PadFrame frame = exact_inputs_frame(inputs, c.reverse);
        EXPECT_EQ(frame.third, c.third) << c.handbrake << c.reverse;
        EXPECT_EQ(frame.fourth, c.fourth) << c.handbrake << c.reverse;
    }
}

// Each of the player's controls reaches its own channel of the frame, and the frame says which
// of them are analog and what steers.
TEST(PadFrames, EachControlTakesItsOwnChannel) {
    for (const bool buttons : {false, true}) {
        sim::ControlInputs inputs;
        inputs.steer_kind = buttons ? sim::kSteerButtons : sim::kSteerStick;
        inputs.throttle = 0.25f;
        inputs.brake = 0.5f;
        inputs.shift_down = true;
        const PadFrame frame = exact_inputs_frame(inputs, false);
        EXPECT_EQ(frame.throttle, kFull / 4) << buttons;
        EXPECT_EQ(frame.brake, kFull / 2) << buttons;
        EXPECT_EQ(frame.shift, -1) << buttons;
        EXPECT_EQ(frame.source, buttons ? PadFrame::kPressure : PadFrame::kStick);
        EXPECT_EQ(frame.flags, PadFrame::kAnalogSteer | PadFrame::kAnalogThrottle |
                                   PadFrame::kAnalogBrake | PadFrame::kAnalogThird |
                                   PadFrame::kAnalogFourth);
    }
    sim::ControlInputs up;
    up.shift_up = true;
    EXPECT_EQ(exact_inputs_frame(up, false).shift, 1);
}

class PadFramesOfAPad : public testing::Test {
protected:
    /// The throttle channel of a pad whose Cross is pressed `pressure` of 255 deep.
    int throttle_at(int pressure, bool wheel) const {
        PadState pad;
        pad.press(PadButton::Cross, pressure / 255.0f);
        ExactHuman human;
        human.wheel_steering = wheel ? 1 : 0;
        return pad_frame(pad, human, program, constants).throttle;
    }

    /// What the car makes of a throttle channel.
    float response(int channel, bool wheel) const {
        const ee::F raised =
            sim::exact::analog(constants.pedal_floor, ee::from_host(channel / float{kFull}));
        return ee::to_host(wheel ? pedal_curve(constants.throttle_curve, raised) : raised);
    }

    /// The first channel from 1 whose response reaches `wanted`, or the one before it where that
    /// one lies as near or nearer, found one channel at a time.
    int nearest(float wanted, bool wheel) const {
        int first = 1;
        while (first < kFull && response(first, wheel) < wanted) {
            ++first;
        }
        const bool lower =
            first > 1 && wanted - response(first - 1, wheel) <= response(first, wheel) - wanted;
        return lower ? first - 1 : first;
    }

    sim::exact::ProgramData program = sample::load_sample_program(sim::Program::ntsc_u);
    sim::exact::PadConstants constants = sim::exact::pad_constants(program);
};

// Every pressure of a pad's pedal, through the plain response and through a wheel's curve.
TEST_F(PadFramesOfAPad, APressedPedalTakesTheChannelNearestItsPressure) {
    for (const bool wheel : {false, true}) {
        for (int pressure = 1; pressure <= 255; ++pressure) {
            ASSERT_EQ(throttle_at(pressure, wheel), nearest(pressure / 255.0f, wheel))
                << pressure << (wheel ? " on a wheel" : " on a pad");
        }
    }
}

// A wheel read as the game reads one turns its stick into a position of ten bits: full right is
// the last position, and full lock.
TEST_F(PadFramesOfAPad, AWheelAtFullLockStopsAtItsLastPosition) {
    const auto steer_at = [&](float x) {
        PadState pad;
        pad.set_axis(PadAxis::LX, x);
        ExactHuman human;
        human.wheel_steering = 1;
        human.analog_original = true;
        return pad_frame(pad, human, program, constants).steer;
    };
    EXPECT_EQ(steer_at(1), steer_at(1023 / 512.0f - 1));
    EXPECT_EQ(steer_at(1), -kFull);
    EXPECT_EQ(steer_at(0), 0) << "the middle position, 512";
    for (const float x : {0.125f, 0.25f, 0.5f, 0.75f}) {
        EXPECT_EQ(steer_at(x), -steer_at(-x)) << x;
    }
}

// Each button of a pad drives its own control, read as the game reads a pad and in proportion
// to its pressure alike: the gears up and down, the hand brake on the third channel and the
// fourth on its own, and the direction pressed.
TEST_F(PadFramesOfAPad, EachButtonDrivesItsOwnControl) {
    const auto frame_of = [&](PadButton button, bool original) {
        PadState pad;
        pad.press(button, 0.75f);
        ExactHuman human;
        human.analog_original = original;
        return pad_frame(pad, human, program, constants);
    };
    for (const bool original : {false, true}) {
        EXPECT_EQ(frame_of(PadButton::R2, original).shift, 1) << original;
        EXPECT_EQ(frame_of(PadButton::L2, original).shift, -1) << original;
        const PadFrame circle = frame_of(PadButton::Circle, original);
        EXPECT_NE(circle.third, 0) << original;
        EXPECT_EQ(circle.fourth, 0) << original;
        const PadFrame triangle = frame_of(PadButton::Triangle, original);
        EXPECT_NE(triangle.fourth, 0) << original;
        EXPECT_EQ(triangle.third, 0) << original;
        EXPECT_GT(frame_of(PadButton::Left, original).steer, 0) << original;
        EXPECT_LT(frame_of(PadButton::Right, original).steer, 0) << original;
    }
    const PadFrame pressed = frame_of(PadButton::Cross, false);
    EXPECT_EQ(pressed.flags & (PadFrame::kAnalogThrottle | PadFrame::kAnalogBrake |
                               PadFrame::kAnalogThird | PadFrame::kAnalogFourth),
              PadFrame::kAnalogThrottle | PadFrame::kAnalogBrake | PadFrame::kAnalogThird |
                  PadFrame::kAnalogFourth);
}

// A wheel's pedals are its throttle and its brake, each alone; on a wheel the hand brake answers
// its button plainly, and the fourth channel through the throttle's curve.
TEST_F(PadFramesOfAPad, AWheelsPedalsAndButtonsTakeTheirOwnChannels) {
    const auto frame_of = [&](PadButton button, int pressure, bool original) {
        PadState pad;
        pad.press(button, pressure / 255.0f);
        ExactHuman human;
        human.wheel_steering = 1;
        human.analog_original = original;
        return pad_frame(pad, human, program, constants);
    };
    const PadFrame throttle = frame_of(PadButton::Cross, 255, true);
    EXPECT_GT(throttle.throttle, 0);
    EXPECT_EQ(throttle.brake, 0);
    const PadFrame brake = frame_of(PadButton::Square, 255, true);
    EXPECT_GT(brake.brake, 0);
    EXPECT_EQ(brake.throttle, 0);
    for (const int pressure : {64, 128, 200}) {
        const PadFrame hand_brake = frame_of(PadButton::Circle, pressure, false);
        EXPECT_EQ(hand_brake.third, nearest(pressure / 255.0f, false)) << pressure;
        EXPECT_TRUE(hand_brake.flags & PadFrame::kAnalogThird) << "pulled partway, " << pressure;
        EXPECT_EQ(frame_of(PadButton::Triangle, pressure, false).fourth,
                  nearest(pressure / 255.0f, true))
            << pressure;
    }
}

}  // namespace
}  // namespace trov::race
