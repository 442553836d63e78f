/*
 * Turns an input source into text for the player. describe_source decides which device the source
 * belongs to and whether to name it in front; plain_label then words the input itself by kind.
 * Where there is no better wording, the source's own to_string is the fallback.
 */
#include "input/devices/input_labels.h"

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_keyboard.h>

#include <utility>

namespace trov {
namespace {

using Kind = InputSource::Kind;

constexpr std::size_t kLongestDeviceLabel = 24;

// The entries follow the order of SDL_GamepadAxis, because the source's index selects them
// directly.
constexpr const char* kGamepadAxes[SDL_GAMEPAD_AXIS_COUNT] = {"Left stick X",  "Left stick Y",
                                                              "Right stick X", "Right stick Y",
                                                              "Left trigger",  "Right trigger"};

constexpr std::pair<SDL_GamepadButtonLabel, const char*> kPrintedLabels[] = {
    {SDL_GAMEPAD_BUTTON_LABEL_A, "A"},           {SDL_GAMEPAD_BUTTON_LABEL_B, "B"},
    {SDL_GAMEPAD_BUTTON_LABEL_X, "X"},           {SDL_GAMEPAD_BUTTON_LABEL_Y, "Y"},
    {SDL_GAMEPAD_BUTTON_LABEL_CROSS, "Cross"},   {SDL_GAMEPAD_BUTTON_LABEL_CIRCLE, "Circle"},
    {SDL_GAMEPAD_BUTTON_LABEL_SQUARE, "Square"}, {SDL_GAMEPAD_BUTTON_LABEL_TRIANGLE, "Triangle"}};

std::string device_prefix(const DeviceList& devices, const std::string& tag) {
    std::string label = device_tag_label(devices.ids(), tag);
    if (label.size() > kLongestDeviceLabel) {
        // A label of 30 bytes keeps its first 22 and gains two dots, which makes exactly 24.
        label = label.substr(0, kLongestDeviceLabel - 2) + "..";
    }
    return label + ": ";
}

std::string gamepad_button_label(const InputSource& source, const InputDevice* device) {
    // Paddles are named before the device is consulted, so their label is the same with or without
    // one.
    if (!source.paddle_name().empty()) {
        return std::string(source.paddle_name());
    }
    if (device && device->gamepad) {
        const SDL_GamepadButtonLabel printed = SDL_GetGamepadButtonLabel(
            device->gamepad, static_cast<SDL_GamepadButton>(source.index));
        // A label that is not in the table falls through to the source's own text.
        for (const auto& [label, word] : kPrintedLabels) {
            if (label == printed) {
                return word;
            }
        }
    }
    return source.to_string();
}

std::string plain_label(const InputSource& source, const InputDevice* device) {
    const std::string_view half = half_sign(source.half);
    // The space belongs to the sign, so axis 2 with a plus half reads "Axis 2 +" and a source
    // without a half gets no trailing space.
    const std::string sign = half.empty() ? "" : " " + std::string(half);
    switch (source.kind) {
    case Kind::Key:
        return std::string("Key ") + SDL_GetScancodeName(static_cast<SDL_Scancode>(source.index));
    case Kind::GamepadButton:
        return gamepad_button_label(source, device);
    case Kind::GamepadAxis:
        // The cast turns a negative index into a huge one, so a single comparison covers both ends
        // of the table.
        return static_cast<std::size_t>(source.index) < std::size(kGamepadAxes)
                   ? kGamepadAxes[source.index] + sign
                   : source.to_string();
    case Kind::JoystickButton:
        return "Button " + std::to_string(source.index);
    case Kind::JoystickAxis:
        return "Axis " + std::to_string(source.index) + sign;
    case Kind::MouseAxis:
        return (source.index == 1 ? "Mouse Y" : "Mouse X") + sign;
    default:
        return source.to_string();
    }
}

}  // namespace

std::string describe_source(const InputSource& source, const DeviceList& devices,
                            const InputDevice* own) {
    // Keys and mouse axes get no prefix even if they carry a tag. Other untagged sources are
    // worded with the player's own device.
    if (source.device.empty() || source.kind == Kind::Key || source.kind == Kind::MouseAxis) {
        return plain_label(source, own);
    }
    return device_prefix(devices, source.device) +
           plain_label(source, devices.find_tagged(source.device));
}

}  // namespace trov
