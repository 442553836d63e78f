/*
 * Turns a raw controller reading into steering, pedals and a gear shift. The pad type picks the
 * path: buttons first, then steering, then analog pedals and shifts, each able to replace what
 * came before. A wheel, if present, is applied last over the pad's result. The order matters
 * because setting the pad's steering rewrites all the flags, so analog pedal flags have to be
 * added afterwards.
 */
#include "sim/program/pad_frame.h"

#include <algorithm>

#include "sim/program/program_data.h"

namespace trov::sim::exact {
namespace {

using Channels = PadReading::Channels;

constexpr int kChannelFull = 256;
constexpr int kChannelToFrame = PadFrame::kFullScale / kChannelFull;
constexpr std::size_t kRightPressure = 4;
constexpr std::size_t kLeftPressure = 5;

struct Pedal {
    std::uint16_t Channels::*word;
    std::int16_t PadFrame::*channel;
    std::uint8_t analog_flag;
    std::uint16_t button;
    int pressure_scale;
};

// The wheel code takes entries 0 and 1 as throttle and brake, so those two must stay in front.
constexpr std::array<Pedal, 4> kPedals = {{
    {&Channels::throttle, &PadFrame::throttle, PadFrame::kAnalogThrottle, PadReading::kThrottle,
     35},
    {&Channels::brake, &PadFrame::brake, PadFrame::kAnalogBrake, PadReading::kBrake, 65},
    {&Channels::third, &PadFrame::third, PadFrame::kAnalogThird, PadReading::kThird, 20},
    {&Channels::fourth, &PadFrame::fourth, PadFrame::kAnalogFourth, PadReading::kFourth, 35},
}};

// The top bit marks a channel without an input; the low byte is otherwise an index into the analog
// bytes.
bool assigned(std::uint16_t word) {
    return (word & 0x8000) == 0;
}

std::uint8_t analog_byte(const PadReading& reading, std::uint16_t word) {
    const std::size_t index = word & 0xFF;
    return index < reading.analog.size() ? reading.analog[index] : 0;
}

int pressure_value(std::uint8_t value, int scale) {
    if (scale == 0) {
        return 0;
    }
    // A smaller scale reaches full sooner. At 35, a value of 44 gives 251 and 45 is already capped
    // at 256.
    return std::min(std::min(2 * value, kChannelFull) * 100 / scale, kChannelFull);
}

int stick_curve(std::uint8_t value, const ProgramData& program) {
    return program.b(ProgramData::Table::stick_curve, value);
}

bool pressed(std::uint16_t word, const PadReading& reading, const ProgramData& program) {
    return assigned(word) && pad_channel(word, analog_byte(reading, word), 100, program) > 127;
}

// Assigns the flags instead of adding to them, so any pedal flag set earlier is lost.
void set_steering(PadFrame& frame, int steer, std::uint8_t source) {
    frame.steer = static_cast<std::int16_t>(steer);
    frame.source = source;
    frame.flags = source == PadFrame::kDigital ? 0 : PadFrame::kAnalogSteer;
}

int wheel_steering(int position) {
    if (position <= 56) {
        return PadFrame::kFullScale;
    }
    // The slope meets the end stops almost without a step: 57 gives 4095, 512 gives 0 and 967
    // gives -4095.
    return position > 967 ? -PadFrame::kFullScale : (512 - position) * 9;
}

/// A wheel's pedal does nothing until it has travelled past `slack`.
void wheel_pedal(PadFrame& frame, const Pedal& pedal, std::uint8_t position, int slack) {
    // The raw position falls as the pedal goes down, with 255 at rest. With a slack of 150, 180
    // still gives nothing, 179 gives a travel of 2, and 52 reaches full. Without travel the frame
    // keeps the button's value.
    const int travel = 2 * (255 - position) - slack;
    if (travel > 0) {
        const int value = std::min(travel, kChannelFull) * kChannelToFrame;
        frame.*pedal.channel = static_cast<std::int16_t>(value);
        frame.flags |= pedal.analog_flag;
    }
}

void read_analog_pad(PadFrame& frame, const PadReading& reading, const ProgramData& program) {
    const bool pressure_sensitive = reading.type == PadReading::kPressurePad;
    pad_buttons(frame, reading.buttons);
    if (pressure_sensitive) {
        pad_dpad_pressure(frame, reading);
    } else {
        pad_dpad(frame, reading.buttons);
    }
    // The d-pad has priority; the stick is read only when it leaves the steering at zero, as two
    // equal opposite presses also do.
    if (frame.steer == 0) {
        pad_stick(frame, reading, program);
    }
    pad_pedals(frame, reading, program, pressure_sensitive);
    pad_shift(frame, reading, program);
}

}  // namespace

// Pedals take the pressure set on a pressure pad and the plain set on other analog pads. The stick
// and the shift channels are read from the plain set on both.
void type_a_channels(PadReading& reading) {
    constexpr std::uint16_t kNone = PadReading::kUnassigned;
    reading.channels = {2, kNone, kNone, kNone, kNone, kNone, kNone};
    reading.pressure_channels = {2, 10, 11, 8, 9, 15, 14};
}

PadFrame pad_read(const PadReading& reading, const ProgramData& program) {
    PadFrame frame;
    switch (reading.type) {
    case PadReading::kDigitalPad:
        pad_buttons(frame, reading.buttons);
        pad_dpad(frame, reading.buttons);
        break;
    case PadReading::kAnalogJoystick:
    case PadReading::kAnalogPad:
    case PadReading::kPressurePad:
        read_analog_pad(frame, reading, program);
        break;
    default:
        break;
    }
    if (reading.wheel_kind >= 1 && reading.wheel_kind <= 3) {
        pad_wheel(frame, reading);
    }
    return frame;
}

void pad_buttons(PadFrame& frame, std::uint16_t buttons) {
    for (const Pedal& pedal : kPedals) {
        if (buttons & pedal.button) {
            // A value of 1 with the analog flag cleared marks a plain button press. A button that
            // is up leaves the channel as it was.
            frame.*pedal.channel = 1;
            frame.flags &= ~pedal.analog_flag;
        }
    }
    // Down wins when both shift buttons are held.
    if (buttons & PadReading::kShiftDown) {
        frame.shift = -1;
    } else {
        frame.shift = (buttons & PadReading::kShiftUp) ? 1 : 0;
    }
}

void pad_dpad(PadFrame& frame, std::uint16_t buttons) {
    const int right = (buttons & PadReading::kRight) ? -2 : 0;
    // Left is positive and wins over right when both are held.
    set_steering(frame, (buttons & PadReading::kLeft) ? 2 : right, PadFrame::kDigital);
}

void pad_dpad_pressure(PadFrame& frame, const PadReading& reading) {
    constexpr int kScale = 60;
    const int left = pressure_value(reading.analog[kLeftPressure], kScale);
    const int right = pressure_value(reading.analog[kRightPressure], kScale);
    const bool touched = left != 0 || right != 0;
    set_steering(frame, (left - right) * kChannelToFrame,
                 touched ? PadFrame::kPressure : PadFrame::kDigital);
}

void pad_stick(PadFrame& frame, const PadReading& reading, const ProgramData& program) {
    // An index outside the analog bytes leaves the d-pad's steering and flags in place.
    if (reading.channels.stick < reading.analog.size()) {
        const int position = stick_curve(reading.analog[reading.channels.stick], program);
        set_steering(frame, PadFrame::kFullScale - 32 * position, PadFrame::kStick);
    }
}

int pad_channel(std::uint16_t word, std::uint8_t value, int scale, const ProgramData& program) {
    constexpr int kLowHalf = 1;
    constexpr int kHighHalf = 2;
    // Indices from 4 up are pressure buttons and use the scale; 0 to 3 go through the stick curve,
    // where the scale has no effect.
    if (word & 0xFC) {
        return pressure_value(value, scale);
    }
    const int position = stick_curve(value, program);
    // A pedal can sit on half an axis. In the low half, a position of 32 gives 192 and 128 gives
    // 0; in the high half, 192 gives 128.
    switch ((word >> 8) & 3) {
    case kLowHalf:
        return std::max(kChannelFull - 2 * position, 0);
    case kHighHalf:
        return std::max(2 * position - kChannelFull, 0);
    default:
        return position;
    }
}

void pad_pedals(PadFrame& frame, const PadReading& reading, const ProgramData& program,
                bool pressure_sensitive) {
    const Channels& channels = pressure_sensitive ? reading.pressure_channels : reading.channels;
    for (const Pedal& pedal : kPedals) {
        const std::uint16_t word = channels.*pedal.word;
        // An assigned channel replaces the button's value even when it reads 0.
        if (assigned(word)) {
            const int scale = pressure_sensitive ? pedal.pressure_scale : 100;
            const int value = pad_channel(word, analog_byte(reading, word), scale, program);
            frame.*pedal.channel = static_cast<std::int16_t>(value * kChannelToFrame);
            frame.flags |= pedal.analog_flag;
        }
    }
}

void pad_shift(PadFrame& frame, const PadReading& reading, const ProgramData& program) {
    const bool up = pressed(reading.channels.shift_up, reading, program);
    const bool down = pressed(reading.channels.shift_down, reading, program);
    // When both or neither are pressed, the shift from pad_buttons stands.
    if (up != down) {
        frame.shift = up ? 1 : -1;
    }
}

void pad_wheel(PadFrame& frame, const PadReading& reading) {
    // Applied again so that held buttons replace the pad's analog pedals and shift before the
    // wheel's own pedals are read.
    pad_buttons(frame, reading.buttons);
    frame.source = PadFrame::kWheel;
    frame.flags |= PadFrame::kAnalogSteer;
    frame.steer = static_cast<std::int16_t>(wheel_steering(reading.wheel_position));
    wheel_pedal(frame, kPedals[0], reading.wheel_throttle, 150);
    wheel_pedal(frame, kPedals[1], reading.wheel_brake, 160);
}

}  // namespace trov::sim::exact
