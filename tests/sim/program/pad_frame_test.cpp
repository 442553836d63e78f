/*
 * Checks how pad_read turns a raw reading and a program's stick curve into a PadFrame. The tests
 * change the fixture's one reading step by step and call read() again, so a setting made early in
 * a test still holds in its later checks. Between them they cover digital buttons, sticks,
 * pressures, half channels and wheels, and which source wins when several are in use. Full analog
 * travel is 4096 throughout.
 */
#include "sim/program/pad_frame.h"

#include <gtest/gtest.h>

#include <numeric>

#include "sim/program/program_data.h"

namespace trov::sim::exact {
namespace {

class PadRead : public testing::Test {
protected:
    PadRead() {
        auto& curve = program.tables[ProgramData::Table::stick_curve].bytes;
        // With byte n of the curve holding n, the curve leaves a stick's value as it is, and
        // expected steering can be worked out by hand.
        std::iota(curve.begin(), curve.end(), 0);
        type_a_channels(reading);
        // The stick starts off its middle of 128, so it would steer in any test that lets it: 64
        // is half way out and gives 2048.
        reading.analog[2] = 64;
    }

    PadFrame read() const { return pad_read(reading, program); }

    ProgramData program = ProgramData::synthetic(Program::ntsc_u);
    PadReading reading;
};

TEST_F(PadRead, ButtonsComeBeforeTheStick) {
    reading.type = PadReading::kAnalogPad;
    reading.buttons = PadReading::kThrottle | PadReading::kThird | PadReading::kShiftUp;
    EXPECT_EQ(
        read(),
        (PadFrame{.flags = 1, .source = 2, .shift = 1, .steer = 2048, .throttle = 1, .third = 1}));
    // With opposite buttons held together, shift down wins over shift up, and left with right
    // gives the digital steer of 2 with no analog flag, though the stick is still off its middle.
    reading.buttons =
        PadReading::kLeft | PadReading::kRight | PadReading::kShiftUp | PadReading::kShiftDown;
    EXPECT_EQ(read(), (PadFrame{.shift = -1, .steer = 2}));
    reading.buttons = 0;
    // 0x102 is one half of channel 2, and a half channel does not steer.
    reading.channels.stick = 0x102;
    EXPECT_EQ(read(), PadFrame{});
}

TEST_F(PadRead, PressuresDriveSteeringAndPedals) {
    reading.type = PadReading::kPressurePad;
    reading.analog[5] = 255;
    reading.analog[8] = 7;
    reading.analog[9] = 7;
    reading.analog[10] = 100;
    reading.analog[11] = 20;
    // A pressure is doubled, divided by its travel in percent, cut to a whole number, capped at
    // 256 and only then multiplied by 16. The brake's 20 gives 40 * 100 / 65 = 61, while the
    // throttle's 100 gives 571 and is capped, hence 4096.
    EXPECT_EQ(read(), (PadFrame{.flags = 0x1F,
                                .source = 3,
                                .steer = 4096,
                                .throttle = 4096,
                                .brake = 61 * 16,
                                .fourth = 40 * 16,
                                .third = 70 * 16}));
    // Pressures in both steering bytes, 4 and 5, cancel the steering by pressure, and the stick
    // takes over.
    reading.analog[4] = 200;
    EXPECT_EQ(read().source, PadFrame::kStick);
}

/// Short of their caps the pressures scale by each one's own travel: the steering's 60 percent, the
/// throttle's 35, the brake's 65, the third's 20 and the fourth's 35.
TEST_F(PadRead, PressuresShortOfTheirCapsScaleByTheirOwnTravel) {
    reading.type = PadReading::kPressurePad;
    reading.analog[5] = 20;
    reading.analog[10] = 10;
    reading.analog[11] = 10;
    reading.analog[8] = 5;
    reading.analog[9] = 5;
    EXPECT_EQ(read(), (PadFrame{.flags = 0x1F,
                                .source = 3,
                                .steer = 40 * 100 / 60 * 16,
                                .throttle = 20 * 100 / 35 * 16,
                                .brake = 20 * 100 / 65 * 16,
                                .fourth = 10 * 100 / 35 * 16,
                                .third = 10 * 100 / 20 * 16}));
}

TEST_F(PadRead, HalvesOfAStickServeAsPedalsAndShifts) {
    reading.type = PadReading::kAnalogJoystick;
    // Adding 0x100 to a channel takes its low half and adding 0x200 its high half, each measured
    // from the middle.
    reading.channels = {.stick = 2,
                        .throttle = 0x101,
                        .brake = 0x201,
                        .fourth = 0x100,
                        .third = 0xFFFF,
                        .shift_up = 0x100,
                        .shift_down = 0x200};
    reading.analog[0] = 192;
    reading.analog[1] = 32;
    const PadFrame frame = read();
    // Channel 1 stands at 32, so its low half reads (128 - 32) * 2 = 192, and its high half, the
    // brake, reads 0.
    EXPECT_EQ(frame.throttle, 192 * 16);
    EXPECT_EQ(frame.brake, 0);
    EXPECT_EQ(frame.fourth, 0) << "a low half held past the middle";
    // Channel 0 stands at 192, which presses its high half, the shift down, and leaves its low
    // half, the shift up, released.
    EXPECT_EQ(frame.shift, -1);
}

/// A shift bound to a stick's channel takes it past its middle, 128 and above.
TEST_F(PadRead, AShiftOnAStickIsPressedPastItsMiddle) {
    reading.type = PadReading::kAnalogPad;
    reading.channels.shift_up = 1;
    for (const auto& [value, shift] : {std::pair{127, 0}, {128, 1}}) {
        reading.analog[1] = static_cast<std::uint8_t>(value);
        EXPECT_EQ(read().shift, shift) << value;
    }
}

/// A channel whose index lies past the analog bytes reads as released, however the bytes after
/// them stand.
TEST_F(PadRead, AChannelPastTheAnalogBytesReadsNothing) {
    reading.type = PadReading::kAnalogPad;
    reading.channels.stick = reading.analog.size();
    reading.channels.throttle = reading.analog.size();
    reading.wheel_position = 0x7FC8;
    const PadFrame frame = read();
    EXPECT_EQ(frame.source, PadFrame::kDigital);
    EXPECT_EQ(frame.steer, 0);
    EXPECT_EQ(frame.throttle, 0);
    // The last index inside the array still counts.
    reading.channels.stick = reading.analog.size() - 1;
    reading.analog.back() = 200;
    EXPECT_EQ(read().source, PadFrame::kStick);
}

TEST_F(PadRead, AWheelHasSlackAtItsEnds) {
    for (const auto& [kind, wheel] : {std::pair{0, false}, {1, true}, {3, true}, {4, false}}) {
        reading.wheel_kind = static_cast<std::uint8_t>(kind);
        EXPECT_EQ(read().source == PadFrame::kWheel, wheel) << kind;
    }
    reading.wheel_kind = 1;
    reading.wheel_throttle = 255;
    reading.wheel_brake = 255;
    // The steering fits nine units a step from 512: (512 - 57) * 9 = 4095, while 456 * 9 = 4104 is
    // capped at 4096.
    for (const auto& [position, steer] :
         {std::pair{56, 4096}, {57, 4095}, {967, -4095}, {968, -4096}}) {
        reading.wheel_position = static_cast<std::uint16_t>(position);
        EXPECT_EQ(read(),
                  (PadFrame{.flags = 1, .source = 4, .steer = static_cast<std::int16_t>(steer)}));
    }
    reading.buttons = PadReading::kThrottle;
    // A pedal falls from 255 as it is pressed. The throttle gives (180 - pedal) * 32, so 53 gives
    // 4064 and 52 reaches the cap. At 180 the pedal counts as released, and the held button gives
    // its digital 1.
    for (const auto& [pedal, throttle] :
         {std::pair{0, 4096}, {51, 4096}, {52, 4096}, {53, 4064}, {179, 32}, {180, 1}}) {
        reading.wheel_throttle = static_cast<std::uint8_t>(pedal);
        EXPECT_EQ(read().throttle, throttle);
        EXPECT_EQ((read().flags & PadFrame::kAnalogThrottle) != 0, pedal < 180);
    }
    // The brake's travel starts at 175, not 180: one step below it gives 32.
    reading.wheel_brake = 174;
    EXPECT_EQ(read().brake, 32);
}

}  // namespace
}  // namespace trov::sim::exact
