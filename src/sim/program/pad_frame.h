// A controller as the game's pad code reads it, and the summary of it that drives a car.
#pragma once

#include <array>
#include <cstdint>

namespace trov::sim::exact {

struct ProgramData;

/// One car's controls for one step, in the console's 14-byte layout. An analog channel runs up to
/// `kFullScale`; one that a button set holds 1.
struct PadFrame {
    static constexpr int kFullScale = 4096;

    // Bits of `flags`: which channels are analog.
    static constexpr std::uint8_t kAnalogSteer = 0x01;
    static constexpr std::uint8_t kAnalogThrottle = 0x02;
    static constexpr std::uint8_t kAnalogBrake = 0x04;
    static constexpr std::uint8_t kAnalogFourth = 0x08;
    static constexpr std::uint8_t kAnalogThird = 0x10;

    // Values of `source`: what steers.
    static constexpr std::uint8_t kDigital = 0;
    static constexpr std::uint8_t kStick = 2;
    static constexpr std::uint8_t kPressure = 3;
    static constexpr std::uint8_t kWheel = 4;

    std::uint8_t flags = 0;
    std::uint8_t source = kDigital;
    std::int8_t shift = 0;  ///< 1 up, -1 down
    std::uint8_t reserved = 0;
    std::int16_t steer = 0;  ///< positive to the left; 2 or -2 when digital
    std::int16_t throttle = 0;
    std::int16_t brake = 0;
    std::int16_t fourth = 0;  ///< at byte 10
    std::int16_t third = 0;   ///< at byte 12

    bool operator==(const PadFrame&) const = default;
};
static_assert(sizeof(PadFrame) == 14);

/// A snapshot of a controller, in the console's 52-byte layout.
struct PadReading {
    // Values of `type`; any other gives no reading from the controller itself.
    static constexpr std::uint8_t kDigitalPad = 4;
    static constexpr std::uint8_t kAnalogJoystick = 5;
    static constexpr std::uint8_t kAnalogPad = 7;
    static constexpr std::uint8_t kPressurePad = 8;

    // Bits of `buttons`.
    static constexpr std::uint16_t kLeft = 0x0100;
    static constexpr std::uint16_t kRight = 0x0200;
    static constexpr std::uint16_t kThrottle = 0x0400;
    static constexpr std::uint16_t kBrake = 0x0800;
    static constexpr std::uint16_t kThird = 0x1000;
    static constexpr std::uint16_t kFourth = 0x2000;
    static constexpr std::uint16_t kShiftUp = 0x4000;
    static constexpr std::uint16_t kShiftDown = 0x8000;

    static constexpr std::uint16_t kUnassigned = 0xFFFF;

    /// Where each control is read. A word's low byte is an index into `analog` (from 4 on those
    /// are button pressures), bits 8 and 9 choose a half of a stick's travel, and bit 15 means
    /// unassigned.
    struct Channels {
        std::uint16_t stick = 0;
        std::uint16_t throttle = 0;
        std::uint16_t brake = 0;
        std::uint16_t fourth = 0;
        std::uint16_t third = 0;
        std::uint16_t shift_up = 0;
        std::uint16_t shift_down = 0;
    };

    std::uint8_t type = 0;
    std::uint8_t wheel_kind = 0;  ///< 1 to 3 when a wheel supplies steering and pedals
    std::uint16_t buttons = 0;
    Channels channels;           ///< the stick and the shifts of every type are read from here
    Channels pressure_channels;  ///< the pedals of a pressure-sensitive pad
    std::array<std::uint8_t, 16> analog{};
    std::uint16_t wheel_position = 0;  ///< 0 (left) to 1023
    std::uint8_t wheel_throttle = 0;   ///< 255 when released
    std::uint8_t wheel_brake = 0;
};
static_assert(sizeof(PadReading) == 52);

/// Writes the standard channel assignment.
void type_a_channels(PadReading& reading);

PadFrame pad_read(const PadReading& reading, const ProgramData& program);

// The steps of `pad_read`.

/// The pedal buttons, each making its channel digital, and the shift buttons.
void pad_buttons(PadFrame& frame, std::uint16_t buttons);
void pad_dpad(PadFrame& frame, std::uint16_t buttons);
void pad_dpad_pressure(PadFrame& frame, const PadReading& reading);
void pad_stick(PadFrame& frame, const PadReading& reading, const ProgramData& program);
/// 0 to 256. A pressure channel reaches 256 at `scale` percent of its travel.
int pad_channel(std::uint16_t word, std::uint8_t value, int scale, const ProgramData& program);
void pad_pedals(PadFrame& frame, const PadReading& reading, const ProgramData& program,
                bool pressure_sensitive);
void pad_shift(PadFrame& frame, const PadReading& reading, const ProgramData& program);
void pad_wheel(PadFrame& frame, const PadReading& reading);

}  // namespace trov::sim::exact
