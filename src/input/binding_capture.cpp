/*
 * Turns what the player presses or moves into a single captured input or a chord. `begin` records
 * where the axes rest; events then bring in keys, buttons and hats, while `update` polls the axes
 * against those rest values. A single capture ends at the first input, a chord once none of its
 * inputs is held any longer. Both finish through `end`, which leaves the result in place for the
 * polls.
 */
#include "input/binding_capture.h"

#include <SDL3/SDL_events.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace trov {
namespace {

using Half = InputSource::Half;
using Kind = InputSource::Kind;

// An axis on its own must travel more than this from its rest, while `moved_axes` lists it from
// `kChordDistance` on. A trigger pulled from 0 to 0.55 is listed but not captured; at 0.7 it is.
constexpr float kCaptureDistance = 0.6f;
constexpr float kChordDistance = 0.5f;

/// What is captured on the player's own device follows the player to any other; the rest stays
/// with its device.
InputSource tagged(InputSource source, std::uint32_t device, const SourceReader& reader) {
    if (device != reader.player.device) {
        source.device = reader.devices.tag_of(device);
    }
    return source;
}

// Reduces a diagonal to one direction, in the order up, right, down, left: up and right together
// give up. The value must not be 0, since a centred hat would come out as left.
std::uint8_t first_direction(std::uint8_t hat_value) {
    for (const std::uint8_t direction : {SDL_HAT_UP, SDL_HAT_RIGHT, SDL_HAT_DOWN}) {
        if (hat_value & direction) {
            return direction;
        }
    }
    return SDL_HAT_LEFT;
}

}  // namespace

// The reset also drops a result that was not polled and the rest values of the last capture.
void BindingCapture::begin(const DeviceList& devices, bool for_chord) {
    *this = {};
    capturing = true;
    chord_mode = for_chord;
    for (const auto& device : devices.all()) {
        const Kind kind = device->gamepad ? Kind::GamepadAxis : Kind::JoystickAxis;
        const int count =
            device->gamepad ? SDL_GAMEPAD_AXIS_COUNT : SDL_GetNumJoystickAxes(device->joystick);
        for (int index = 0; index < count; ++index) {
            const InputSource axis{kind, index};
            rest_values.push_back({device->id, axis, device->read(axis).value_or(0.0f)});
        }
    }
}

void BindingCapture::end() {
    capturing = chord_mode = false;
    capture_chord = {};
}

void BindingCapture::handle_event(const SDL_Event& event, const SourceReader& reader) {
    if (!capturing) {
        return;
    }
    if (event.type == SDL_EVENT_KEY_DOWN && !event.key.repeat) {
        handle_key(event.key.scancode);
    } else if (event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN) {
        offer(tagged({Kind::GamepadButton, event.gbutton.button}, event.gbutton.which, reader));
    } else if (event.type == SDL_EVENT_JOYSTICK_BUTTON_DOWN &&
               !SDL_IsGamepad(event.jbutton.which)) {
        // SDL sends joystick events for gamepads too, so those are left to the gamepad branch.
        offer(tagged({Kind::JoystickButton, event.jbutton.button}, event.jbutton.which, reader));
    } else if (event.type == SDL_EVENT_JOYSTICK_HAT_MOTION && event.jhat.value != 0 &&
               !SDL_IsGamepad(event.jhat.which)) {
        const InputSource hat{Kind::JoystickHat, event.jhat.hat, first_direction(event.jhat.value)};
        offer(tagged(hat, event.jhat.which, reader));
    }
}

// Escape and the back key cancel, but not once a chord has an input; then they are ignored.
void BindingCapture::handle_key(int scancode) {
    if (scancode != SDL_SCANCODE_ESCAPE && scancode != SDL_SCANCODE_AC_BACK) {
        offer({Kind::Key, scancode});
    } else if (capture_chord.inputs.empty()) {
        end();
    }
}

void BindingCapture::offer(const InputSource& source) {
    if (chord_mode) {
        // A fifth input, or one of the other binding set, is refused and the capture goes on
        // without it.
        capture_chord.add(source);
    } else {
        captured = Capture{source};
        end();
    }
}

void BindingCapture::update(const SourceReader& reader) {
    if (chord_mode) {
        update_chord_capture(reader);
    } else if (capturing) {
        update_axis_capture(reader);
    }
}

std::vector<BindingCapture::MovedAxis> BindingCapture::moved_axes(
    const SourceReader& reader) const {
    std::vector<MovedAxis> moved;
    for (const RestingAxis& rest : rest_values) {
        const InputDevice* device = reader.devices.find(rest.device);
        // A device that is gone, or an axis that cannot be read, counts as still at rest.
        const float value = device ? device->read(rest.axis).value_or(rest.value) : rest.value;
        const float distance = std::abs(value - rest.value);
        if (distance < kChordDistance) {
            continue;
        }
        InputSource source = tagged(rest.axis, rest.device, reader);
        // SDL reports triggers from 0 upwards, so they have no halves.
        if (!source.is_gamepad_trigger()) {
            // The half points away from the rest, so a pedal that rests at 1 and is pushed to -1
            // gives the negative half.
            source.half = value > rest.value ? Half::Positive : Half::Negative;
        }
        moved.push_back({{source, rest.value}, value, distance});
    }
    return moved;
}

void BindingCapture::update_axis_capture(const SourceReader& reader) {
    const std::vector<MovedAxis> moved = moved_axes(reader);
    const auto furthest = std::ranges::max_element(moved, {}, &MovedAxis::distance);
    if (furthest != moved.end() && furthest->distance > kCaptureDistance) {
        captured = furthest->capture;
        end();
    }
}

void BindingCapture::update_chord_capture(const SourceReader& reader) {
    for (const MovedAxis& axis : moved_axes(reader)) {
        if (chord_input_held(axis.capture.source, axis.value)) {
            capture_chord.add(axis.capture.source);
        }
    }
    // An input that cannot be read counts as let go, so the chord does not wait for it.
    const auto held = [&](const InputSource& input) {
        return chord_input_held(input, reader.read_source(input).value_or(0.0f));
    };
    if (!capture_chord.inputs.empty() && std::ranges::none_of(capture_chord.inputs, held)) {
        // Copied first, since `end` empties the chord.
        captured_chord = capture_chord;
        end();
    }
}

std::optional<Capture> BindingCapture::poll_capture() {
    return std::exchange(captured, std::nullopt);
}

std::optional<Chord> BindingCapture::poll_chord() {
    return std::exchange(captured_chord, std::nullopt);
}

}  // namespace trov
