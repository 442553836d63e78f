/*
 * Each source is routed by its kind to the keyboard and mouse, the player's tilt or a controller.
 * Controllers are looked up by tag, or are the reader's `device` when the source has no tag.
 */
#include "input/source_reader.h"

namespace trov {

using Kind = InputSource::Kind;

const InputDevice* SourceReader::device_of(const InputSource& source) const {
    return source.device.empty() ? device : devices.find_tagged(source.device, player.device);
}

std::optional<float> SourceReader::read_source(const InputSource& source) const {
    switch (source.kind) {
    case Kind::Key:
    case Kind::MouseButton:
        return keyboard_allowed ? keyboard_mouse.read(source) : std::nullopt;
    case Kind::MouseAxis:
        // Mouse movement is read even where the keyboard is not allowed; that switch covers keys
        // and mouse buttons.
        return keyboard_mouse.read(source);
    case Kind::Tilt:
        return player.tilt;
    default:
        const InputDevice* controller = device_of(source);
        return controller ? controller->read(source) : std::nullopt;
    }
}

bool SourceReader::idle_centred(const InputSource& source) const {
    // Other kinds of source get no device here, so they are never idle centred.
    const InputDevice* controller = source.kind == Kind::JoystickAxis ? device_of(source) : nullptr;
    return controller && controller->idle_centred(source.index);
}

}  // namespace trov
