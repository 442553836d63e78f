#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace trov {

/// The console pad's buttons, in the bit order of its button word.
enum class PadButton : std::uint8_t {
    Select,
    L3,
    R3,
    Start,
    Up,
    Right,
    Down,
    Left,
    L2,
    R2,
    L1,
    R1,
    Triangle,
    Circle,
    Cross,
    Square,
};

enum class PadAxis : std::uint8_t { LX, LY, RX, RY };

constexpr std::size_t kPadButtonCount = 16;
constexpr std::size_t kPadAxisCount = 4;

constexpr std::size_t pad_index(PadButton button) {
    return static_cast<std::size_t>(button);
}

constexpr std::size_t pad_index(PadAxis axis) {
    return static_cast<std::size_t>(axis);
}

/// The button's bit in `PadState::buttons`.
constexpr std::uint16_t pad_bit(PadButton button) {
    return static_cast<std::uint16_t>(1u << pad_index(button));
}

/// One player's controls as the console sees them, with a finer view of the sticks beside the
/// console's bytes. A plain value; the default is the neutral pad.
struct PadState {
    std::uint16_t buttons = 0;
    std::array<std::uint8_t, kPadButtonCount> pressure{};
    /// 0 is full left or up, 255 full right or down.
    std::array<std::uint8_t, kPadAxisCount> axes{128, 128, 128, 128};
    /// The same axes in -1..1. Read them through `axis_fine`.
    std::array<float, kPadAxisCount> fine{};
    /// A device, the keyboard or the touch controls stand behind this pad.
    bool connected = false;
    /// Bit k: extra race control k is held.
    std::uint8_t extras = 0;

    bool held(PadButton button) const { return (buttons & pad_bit(button)) != 0; }
    std::uint8_t pressure_of(PadButton button) const { return pressure[pad_index(button)]; }
    std::uint8_t axis(PadAxis a) const { return axes[pad_index(a)]; }

    /// Holds a button `value` (0..1) deep. A deeper press already made stays.
    void press(PadButton button, float value = 1.0f);
    void set_axis(PadAxis a, float x);
    /// The axis in -1..1: the stored float, unless the byte has been written on its own.
    float axis_fine(PadAxis a) const;
    static std::uint8_t axis_byte(float x);

    bool operator==(const PadState&) const = default;
};

/// A request to the pad's two motors. All zero is silence.
struct PadRumble {
    std::uint8_t small = 0;
    std::uint8_t large = 0;

    /// From a word whose high byte is the large motor.
    static constexpr PadRumble unpack(std::uint16_t word) {
        return {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)};
    }

    bool operator==(const PadRumble&) const = default;
};

/// Everything any of the pads holds; each axis comes from the first pad that moves it furthest.
PadState merge_pads(std::span<const PadState> pads);

std::string_view pad_button_name(PadButton button);
std::string_view pad_axis_name(PadAxis axis);
/// Letter case does not matter.
std::optional<PadButton> pad_button_from_name(std::string_view name);
std::optional<PadAxis> pad_axis_from_name(std::string_view name);

}  // namespace trov
