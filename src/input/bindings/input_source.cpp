/*
 * Translates inputs between `InputSource` and their configuration text, such as `pad.leftx-` or
 * `joy.hat0.up`, and sorts them into groups. `parse` picks a reader by the prefix, which looks
 * names up in the tables here or through SDL and reports through `accept`; `to_string` goes the
 * other way. Several spellings may read as one input, but a single one is written, so text can
 * change when it is saved again: `pad.cross` comes back as `pad.south`.
 */
#include "input/bindings/input_source.h"

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_keyboard.h>
#include <SDL3/SDL_mouse.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>

#include "core/text/strings.h"

namespace trov {
namespace {

using Kind = InputSource::Kind;
using Half = InputSource::Half;

struct Named {
    std::string_view name;
    int value;
};

// In each table the first name of a value is the one that is written.
constexpr Named kFaceButtons[] = {{"south", 0}, {"east", 1},   {"west", 2},   {"north", 3},
                                  {"cross", 0}, {"circle", 1}, {"square", 2}, {"triangle", 3}};
constexpr Named kHatDirections[] = {
    {"up", SDL_HAT_UP}, {"right", SDL_HAT_RIGHT}, {"down", SDL_HAT_DOWN}, {"left", SDL_HAT_LEFT}};
constexpr Named kMouseButtons[] = {
    {"left", SDL_BUTTON_LEFT}, {"middle", SDL_BUTTON_MIDDLE}, {"right", SDL_BUTTON_RIGHT}};
constexpr Named kMouseAxes[] = {{"x", 0}, {"y", 1}};
// These are read by `paddle_name` and not by `parse`, so they need not be lower case like the
// other tables.
constexpr Named kPaddles[] = {{"Right paddle", SDL_GAMEPAD_BUTTON_RIGHT_PADDLE1},
                              {"Left paddle", SDL_GAMEPAD_BUTTON_LEFT_PADDLE1},
                              {"Right paddle 2", SDL_GAMEPAD_BUTTON_RIGHT_PADDLE2},
                              {"Left paddle 2", SDL_GAMEPAD_BUTTON_LEFT_PADDLE2}};

std::string_view name_of(std::span<const Named> table, int value, std::string_view fallback) {
    const auto found = std::ranges::find(table, value, &Named::value);
    return found == table.end() ? fallback : found->name;
}

// The match is exact. `parse` lowers the text first, so the names it looks up must be lower case
// in the tables.
std::optional<int> value_of(std::span<const Named> table, std::string_view name) {
    const auto found = std::ranges::find(table, name, &Named::name);
    return found == table.end() ? std::nullopt : std::optional(found->value);
}

// A string view must not be built from a null pointer, so null becomes empty text.
std::string_view or_empty(const char* text) {
    return text ? text : "";
}

// Leaves `text` untouched when the prefix is absent, so `parse` can try one prefix after another.
bool take_prefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

std::optional<int> whole_integer(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The number must fill the text: `3` passes, while `3x` and empty text fail.
    return result.ec == std::errc() && result.ptr == end ? std::optional(value) : std::nullopt;
}

// Writes the kind even when there is no index, so `out` counts only if the result is true.
bool accept(InputSource& out, Kind kind, std::optional<int> index) {
    out.kind = kind;
    out.index = index.value_or(0);
    return index.has_value();
}

bool parse_key(std::string name, InputSource& out) {
    // Spaces separate the words of a binding line, so key names carry underscores there:
    // `Left_Shift` is looked up as `Left Shift`.
    std::ranges::replace(name, '_', ' ');
    const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    return code != SDL_SCANCODE_UNKNOWN && accept(out, Kind::Key, code);
}

bool parse_gamepad(std::string_view name, InputSource& out) {
    if (const auto face = value_of(kFaceButtons, name)) {
        return accept(out, Kind::GamepadButton, face);
    }
    const SDL_GamepadButton button = SDL_GetGamepadButtonFromString(std::string(name).c_str());
    if (button != SDL_GAMEPAD_BUTTON_INVALID) {
        return accept(out, Kind::GamepadButton, button);
    }
    // Comes after the button lookups, since the sign belongs to axes. `leftx-` leaves `leftx` and
    // the negative half.
    out.half = take_half_sign(name);
    const SDL_GamepadAxis axis = SDL_GetGamepadAxisFromString(std::string(name).c_str());
    return axis != SDL_GAMEPAD_AXIS_INVALID && accept(out, Kind::GamepadAxis, axis);
}

bool parse_hat(std::string_view text, InputSource& out) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const auto direction = value_of(kHatDirections, text.substr(dot + 1));
    out.hat = static_cast<std::uint8_t>(direction.value_or(0));
    // `0.up` gives index 0 and the up bit; an unknown direction fails before the number is read.
    return direction && accept(out, Kind::JoystickHat, whole_integer(text.substr(0, dot)));
}

bool parse_mouse(std::string_view name, InputSource& out) {
    if (const auto button = value_of(kMouseButtons, name)) {
        return accept(out, Kind::MouseButton, button);
    }
    out.half = take_half_sign(name);
    return accept(out, Kind::MouseAxis, value_of(kMouseAxes, name));
}

std::string key_name(int scancode) {
    std::string name(or_empty(SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode))));
    // Mirrors `parse_key`, so the name stays one word.
    std::ranges::replace(name, ' ', '_');
    return name;
}

std::string gamepad_button_name(int button) {
    const char* name = SDL_GetGamepadStringForButton(static_cast<SDL_GamepadButton>(button));
    // The table wins over SDL's own names for the four face buttons; the other buttons take SDL's.
    return std::string(name_of(kFaceButtons, button, or_empty(name)));
}

std::string gamepad_axis_name(int axis) {
    return std::string(or_empty(SDL_GetGamepadStringForAxis(static_cast<SDL_GamepadAxis>(axis))));
}

}  // namespace

std::string InputSource::to_string() const {
    const std::string sign(half_sign(half));
    const std::string number = std::to_string(index);
    switch (kind) {
    case Kind::Key:
        return "key." + key_name(index);
    case Kind::GamepadButton:
        return "pad." + gamepad_button_name(index);
    case Kind::GamepadAxis:
        return "pad." + gamepad_axis_name(index) + sign;
    case Kind::JoystickButton:
        return "joy.button" + number;
    case Kind::JoystickAxis:
        return "joy.axis" + number + sign;
    case Kind::JoystickHat:
        // A value with two direction bits is not in the table and is written as `up`.
        return "joy.hat" + number + "." + std::string(name_of(kHatDirections, hat, "up"));
    case Kind::Tilt:
        return "tilt" + sign;
    case Kind::MouseButton:
        return "mouse." + std::string(name_of(kMouseButtons, index, "left"));
    case Kind::MouseAxis:
        return "mouse." + std::string(name_of(kMouseAxes, index, "x")) + sign;
    case Kind::None:
        break;
    }
    return "none";
}

bool InputSource::parse(std::string_view text, InputSource& out) {
    out = {};
    // Lets prefixes and table names match whatever their case.
    const std::string lower = to_lower(text);
    std::string_view rest = lower;
    if (take_prefix(rest, "key.")) {
        // Cuts the key name from the original text to keep its capitals: `key.Return` has 10
        // characters and 6 remain, so the name starts at 4. This relies on `to_lower` keeping the
        // length.
        return parse_key(std::string(text.substr(text.size() - rest.size())), out);
    }
    if (take_prefix(rest, "pad.")) {
        return parse_gamepad(rest, out);
    }
    if (take_prefix(rest, "joy.button")) {
        return accept(out, Kind::JoystickButton, whole_integer(rest));
    }
    if (take_prefix(rest, "joy.axis")) {
        out.half = take_half_sign(rest);
        return accept(out, Kind::JoystickAxis, whole_integer(rest));
    }
    if (take_prefix(rest, "joy.hat")) {
        return parse_hat(rest, out);
    }
    if (take_prefix(rest, "tilt")) {
        out.half = take_half_sign(rest);
        // Tilt has a single axis, so nothing but a sign may follow.
        return rest.empty() && accept(out, Kind::Tilt, 0);
    }
    return take_prefix(rest, "mouse.") && parse_mouse(rest, out);
}

std::string_view InputSource::paddle_name() const {
    // Other kinds are ruled out first, as their index could equal a paddle's number.
    return kind == Kind::GamepadButton ? name_of(kPaddles, index, "") : "";
}

bool InputSource::is_axis() const {
    return is_device_axis() || kind == Kind::Tilt || kind == Kind::MouseAxis;
}

bool InputSource::is_device_axis() const {
    return kind == Kind::GamepadAxis || kind == Kind::JoystickAxis;
}

bool InputSource::is_joystick() const {
    return kind == Kind::JoystickButton || kind == Kind::JoystickAxis || kind == Kind::JoystickHat;
}

bool InputSource::is_gamepad_trigger() const {
    return kind == Kind::GamepadAxis &&
           (index == SDL_GAMEPAD_AXIS_LEFT_TRIGGER || index == SDL_GAMEPAD_AXIS_RIGHT_TRIGGER);
}

BindingSet binding_set(const InputSource& source) {
    switch (source.kind) {
    case Kind::Key:
    case Kind::Tilt:
    case Kind::MouseButton:
    case Kind::MouseAxis:
        return BindingSet::Keyboard;
    // Besides the inputs of gamepads and joysticks, `None` lands here too.
    default:
        return BindingSet::Controller;
    }
}

// The signs are literals, so the returned view stays valid.
std::string_view half_sign(Half half) {
    if (half == Half::None) {
        return "";
    }
    return half == Half::Positive ? "+" : "-";
}

// Shortens `text` when it ends in a sign: `x+` becomes `x` and the positive half. Without one the
// text is unchanged and the half is `None`.
Half take_half_sign(std::string_view& text) {
    if (!text.ends_with('+') && !text.ends_with('-')) {
        return Half::None;
    }
    const Half half = text.back() == '+' ? Half::Positive : Half::Negative;
    text.remove_suffix(1);
    return half;
}

}  // namespace trov
