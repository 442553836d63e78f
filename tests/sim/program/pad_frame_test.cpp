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
        std::iota(curve.begin(), curve.end(), 0);
        type_a_channels(reading);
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
    reading.buttons =
        PadReading::kLeft | PadReading::kRight | PadReading::kShiftUp | PadReading::kShiftDown;
    EXPECT_EQ(read(), (PadFrame{.shift = -1, .steer = 2}));
    reading.buttons = 0;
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
    EXPECT_EQ(read(), (PadFrame{.flags = 0x1F,
                                .source = 3,
                                .steer = 4096,
                                .throttle = 4096,
                                .brake = 61 * 16,
                                .fourth = 40 * 16,
                                .third = 70 * 16}));
    reading.analog[4] = 200;
    EXPECT_EQ(read().source, PadFrame::kStick);
}

TEST_F(PadRead, HalvesOfAStickServeAsPedalsAndShifts) {
    reading.type = PadReading::kAnalogJoystick;
    reading.channels = {.stick = 2,
                        .throttle = 0x101,
                        .brake = 0x201,
                        .fourth = 0xFFFF,
                        .third = 0xFFFF,
                        .shift_up = 0x100,
                        .shift_down = 0x200};
    reading.analog[0] = 192;
    reading.analog[1] = 32;
    const PadFrame frame = read();
    EXPECT_EQ(frame.throttle, 192 * 16);
    EXPECT_EQ(frame.brake, 0);
    EXPECT_EQ(frame.shift, -1);
}

TEST_F(PadRead, AWheelHasSlackAtItsEnds) {
    reading.wheel_kind = 1;
    reading.wheel_throttle = 255;
    reading.wheel_brake = 255;
    for (const auto& [position, steer] :
         {std::pair{56, 4096}, {57, 4095}, {967, -4095}, {968, -4096}}) {
        reading.wheel_position = static_cast<std::uint16_t>(position);
        EXPECT_EQ(read(),
                  (PadFrame{.flags = 1, .source = 4, .steer = static_cast<std::int16_t>(steer)}));
    }
    reading.buttons = PadReading::kThrottle;
    for (const auto& [pedal, throttle] : {std::pair{52, 4096}, {179, 32}, {180, 1}}) {
        reading.wheel_throttle = static_cast<std::uint8_t>(pedal);
        EXPECT_EQ(read().throttle, throttle);
        EXPECT_EQ((read().flags & PadFrame::kAnalogThrottle) != 0, pedal < 180);
    }
    reading.wheel_brake = 174;
    EXPECT_EQ(read().brake, 32);
}

}  // namespace
}  // namespace trov::sim::exact
