/*
 * Opens SDL devices, works out what they are and reads their inputs as floats. Opening identifies
 * the device once, and the flags set then steer later reads, above all the axis order used for
 * some Logitech wheels. Axis numbers follow the bindings' order and pass through sdl_axis before
 * they reach SDL. Axes that have left their initial value are remembered in a bit mask, which
 * tells an untouched pedal from one held half way.
 */
#include "input/devices/input_device.h"

#include <SDL3/SDL_gamepad.h>

#include <algorithm>
#include <cstdlib>

#include "core/log/log.h"
#include "input/feedback/force_feedback.h"

namespace trov {
namespace {

using Kind = InputSource::Kind;

// moved_axes has 32 bits, one for each tracked axis; a higher limit would shift past its end.
constexpr int kTrackedAxes = 32;
constexpr int kAxisMoved = 1638;  // 5 % of the travel from the centre
constexpr int kGuidDriverByte = 14;

// The raw range is -32768 to 32767, so the lowest value divides to slightly less than -1 and needs
// the clamp.
float axis_value(int raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

std::string text_or(const char* text, const char* fallback) {
    return text ? text : fallback;
}

bool has_capability(SDL_Joystick* joystick, const char* property) {
    return SDL_GetBooleanProperty(SDL_GetJoystickProperties(joystick), property, false);
}

}  // namespace

// Forces count only for an unknown type. A device that SDL reports as some other type is no wheel,
// whatever forces it has.
bool is_wheel(int joystick_type, bool has_wheel_forces) {
    return joystick_type == SDL_JOYSTICK_TYPE_UNKNOWN ? has_wheel_forces
                                                      : joystick_type == SDL_JOYSTICK_TYPE_WHEEL;
}

bool logitech_driver_pedals(std::uint16_t vendor, std::uint16_t product, std::uint8_t driver) {
    constexpr std::uint16_t kLogitech = 0x046D;
    constexpr std::uint16_t kWheels[] = {0xC24F, 0xC299, 0xC29B};  // G29, G25, G27
    constexpr std::uint8_t kHidapiDriver = 'h';
    return vendor == kLogitech && driver == kHidapiDriver && std::ranges::count(kWheels, product);
}

// Rotates axes 1 to 3 and leaves the others alone: 1 gives 2, 2 gives 3, and 3 gives 3 % 3 + 1 =
// 1.
int logitech_driver_axis(int axis) {
    return axis >= 1 && axis <= 3 ? axis % 3 + 1 : axis;
}

std::unique_ptr<InputDevice> InputDevice::open(std::uint32_t id, const ForceFeedback& feedback) {
    std::unique_ptr<InputDevice> device(new InputDevice);
    device->id = id;
    if (SDL_IsGamepad(id)) {
        device->gamepad = SDL_OpenGamepad(id);
        // This handle belongs to the gamepad and must not be closed separately.
        device->joystick = device->gamepad ? SDL_GetGamepadJoystick(device->gamepad) : nullptr;
    } else {
        device->joystick = SDL_OpenJoystick(id);
    }
    if (!device->joystick) {
        log_message(LogLevel::warning, "Failed to open input device %u: %s", id, SDL_GetError());
        // Returning here destroys the device, which closes a gamepad that opened without yielding
        // a joystick.
        return nullptr;
    }
    device->identify(feedback);
    return device;
}

InputDevice::~InputDevice() {
    // Closing the gamepad also releases its joystick, so just one of the two calls may run.
    if (gamepad) {
        SDL_CloseGamepad(gamepad);
    } else if (joystick) {
        SDL_CloseJoystick(joystick);
    }
}

void InputDevice::identify(const ForceFeedback& feedback) {
    name = text_or(gamepad ? SDL_GetGamepadName(gamepad) : SDL_GetJoystickName(joystick),
                   "Unknown device");
    serial = text_or(SDL_GetJoystickSerial(joystick), "");
    path = text_or(SDL_GetJoystickPath(joystick), "");

    const SDL_JoystickType type = SDL_GetJoystickType(joystick);
    sdl_wheel = type == SDL_JOYSTICK_TYPE_WHEEL;
    // The forces are queried only when the type is unknown, since is_wheel ignores them otherwise.
    wheel =
        is_wheel(type, type == SDL_JOYSTICK_TYPE_UNKNOWN && feedback.has_wheel_forces(joystick));
    if (gamepad) {
        dualsense_pad = SDL_GetGamepadType(gamepad) == SDL_GAMEPAD_TYPE_PS5;
        // The flag needs both the sensor and a successful enable, so acceleration can rely on it
        // alone.
        accel_on = SDL_GamepadHasSensor(gamepad, SDL_SENSOR_ACCEL) &&
                   SDL_SetGamepadSensorEnabled(gamepad, SDL_SENSOR_ACCEL, true);
    } else {
        // Gamepads skip this test and keep the flag false, so their joystick axes are not
        // reordered.
        logitech_hidapi = logitech_driver_pedals(
            SDL_GetJoystickVendor(joystick), SDL_GetJoystickProduct(joystick),
            SDL_GetJoystickGUID(joystick).data[kGuidDriverByte]);
    }
}

std::optional<float> InputDevice::read(const InputSource& source) const {
    if (source.index < 0) {
        return std::nullopt;
    }
    return source.is_joystick() ? read_joystick(source) : read_gamepad(source);
}

std::optional<float> InputDevice::read_gamepad(const InputSource& source) const {
    // The upper bound is checked before the cast to SDL's enum; the negative case was dealt with
    // in read.
    if (gamepad && source.kind == Kind::GamepadButton && source.index < SDL_GAMEPAD_BUTTON_COUNT) {
        const auto button = static_cast<SDL_GamepadButton>(source.index);
        if (SDL_GamepadHasButton(gamepad, button)) {
            return SDL_GetGamepadButton(gamepad, button) ? 1.0f : 0.0f;
        }
    }
    if (gamepad && source.kind == Kind::GamepadAxis && source.index < SDL_GAMEPAD_AXIS_COUNT) {
        const auto axis = static_cast<SDL_GamepadAxis>(source.index);
        if (SDL_GamepadHasAxis(gamepad, axis)) {
            return axis_value(SDL_GetGamepadAxis(gamepad, axis));
        }
    }
    return std::nullopt;
}

std::optional<float> InputDevice::read_joystick(const InputSource& source) const {
    const int index = source.index;
    if (source.kind == Kind::JoystickButton && index < SDL_GetNumJoystickButtons(joystick)) {
        return SDL_GetJoystickButton(joystick, index) ? 1.0f : 0.0f;
    }
    if (source.kind == Kind::JoystickAxis && index < SDL_GetNumJoystickAxes(joystick)) {
        // The reordering stays within axes 1 to 3.
        return axis_value(SDL_GetJoystickAxis(joystick, sdl_axis(index)));
    }
    if (source.kind == Kind::JoystickHat && index < SDL_GetNumJoystickHats(joystick)) {
        // The hat state is a bit mask. Up and right together set two bits, so a binding to either
        // direction reads 1.
        return (SDL_GetJoystickHat(joystick, index) & source.hat) ? 1.0f : 0.0f;
    }
    return std::nullopt;
}

std::optional<Vec3> InputDevice::acceleration() const {
    float data[3];
    // accel_on is set only for gamepads, so testing it first also guards the handle.
    if (!accel_on || !SDL_GetGamepadSensorData(gamepad, SDL_SENSOR_ACCEL, data, 3)) {
        return std::nullopt;
    }
    return Vec3{data[0], data[1], data[2]};
}

AutoRank InputDevice::auto_rank() const {
    if (wheel) {
        return sdl_wheel ? AutoRank::SdlWheel : AutoRank::Wheel;
    }
    return gamepad ? AutoRank::Gamepad : AutoRank::Joystick;
}

bool InputDevice::can_rumble() const {
    return has_capability(joystick, SDL_PROP_JOYSTICK_CAP_RUMBLE_BOOLEAN);
}

bool InputDevice::can_rumble_triggers() const {
    return has_capability(joystick, SDL_PROP_JOYSTICK_CAP_TRIGGER_RUMBLE_BOOLEAN);
}

int InputDevice::sdl_axis(int axis) const {
    return logitech_hidapi ? logitech_driver_axis(axis) : axis;
}

// The result is 0 when SDL has no initial state for the axis.
int InputDevice::initial_axis(int axis) const {
    Sint16 state = 0;
    SDL_GetJoystickAxisInitialState(joystick, sdl_axis(axis), &state);
    return state;
}

// Bits are only ever set, so an axis that moved once still counts as moved after it returns to its
// start.
void InputDevice::note_moved_axes() {
    const int count = std::min(SDL_GetNumJoystickAxes(joystick), kTrackedAxes);
    for (int axis = 0; axis < count; ++axis) {
        const int raw = SDL_GetJoystickAxis(joystick, sdl_axis(axis));
        if (std::abs(raw - initial_axis(axis)) > kAxisMoved) {
            moved_axes |= 1u << axis;
        }
    }
}

// An untouched axis that began at 0 gives true. One that began at -32768 reads as -1, beyond the
// 0.5 limit, and gives false, because its rest position is already known.
bool InputDevice::idle_centred(int axis) const {
    return axis >= 0 && axis < kTrackedAxes && (moved_axes & (1u << axis)) == 0 &&
           std::abs(axis_value(initial_axis(axis))) < 0.5f;
}

}  // namespace trov
