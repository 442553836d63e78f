#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trov {

/// The two families of inputs, which are stored, customised and cleared separately.
enum class BindingSet : std::uint8_t { Controller, Keyboard };

/// One physical input, and its text form in the configuration ("pad.leftx-", "key.Space").
struct InputSource {
    enum class Kind : std::uint8_t {
        None,
        Key,
        GamepadButton,
        GamepadAxis,
        JoystickButton,
        JoystickAxis,
        JoystickHat,
        Tilt,
        MouseButton,
        MouseAxis,
    };
    enum class Half : std::uint8_t { None, Positive, Negative };

    Kind kind = Kind::None;
    /// SDL's number of the key, button, axis or hat.
    std::int32_t index = 0;
    /// One SDL hat direction bit.
    std::uint8_t hat = 0;
    Half half = Half::None;
    /// A device tag that ties the source to one controller; empty for the player's own.
    std::string device{};

    /// The text form, without the device tag.
    std::string to_string() const;
    /// `out` is valid only when the result is true.
    static bool parse(std::string_view text, InputSource& out);
    /// The name of a gamepad's rear paddle; empty for any other source.
    std::string_view paddle_name() const;

    /// Delivers -1..1 rather than on or off.
    bool is_axis() const;
    /// An axis of a gamepad or joystick.
    bool is_device_axis() const;
    /// A raw joystick button, axis or hat.
    bool is_joystick() const;
    bool is_gamepad_trigger() const;

    bool operator==(const InputSource&) const = default;
};

BindingSet binding_set(const InputSource& source);

/// "+", "-" or nothing.
std::string_view half_sign(InputSource::Half half);
/// Removes a final "+" or "-" from the text and says which it was.
InputSource::Half take_half_sign(std::string_view& text);

}  // namespace trov
