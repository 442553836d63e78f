#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/maths/vec.h"
#include "input/bindings/input_source.h"

struct SDL_Gamepad;
struct SDL_Joystick;

namespace trov {

class ForceFeedback;

/// How good a choice a free device is for a player who has not named one; lower is better.
enum class AutoRank : std::uint8_t { SdlWheel = 0, Wheel = 1, Gamepad = 2, Joystick = 4 };

/// One opened gamepad, wheel or joystick. It owns its SDL handle.
class InputDevice {
public:
    /// Null, after a warning, when SDL cannot open it.
    static std::unique_ptr<InputDevice> open(std::uint32_t id, const ForceFeedback& feedback);
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;
    ~InputDevice();

    /// None when the device has no such input.
    std::optional<float> read(const InputSource& source) const;
    /// In the gamepad's own coordinates.
    std::optional<Vec3> acceleration() const;
    AutoRank auto_rank() const;
    bool can_rumble() const;
    bool can_rumble_triggers() const;

    /// Call once a frame.
    void note_moved_axes();
    /// SDL reports some pedals as centred until they are first pressed, which would read as half
    /// way down.
    bool idle_centred(int axis) const;

    std::uint32_t id = 0;
    /// Null unless SDL knows the device as a gamepad.
    SDL_Gamepad* gamepad = nullptr;
    SDL_Joystick* joystick = nullptr;
    std::string name;
    std::string serial;
    std::string path;
    bool accel_on = false;
    /// Treated as a steering wheel.
    bool wheel = false;
    /// SDL itself calls it a wheel.
    bool sdl_wheel = false;
    /// Its pedal axes come in the order of SDL's own Logitech driver.
    bool logitech_hidapi = false;
    bool dualsense_pad = false;
    std::uint32_t moved_axes = 0;

private:
    InputDevice() = default;
    void identify(const ForceFeedback& feedback);
    std::optional<float> read_gamepad(const InputSource& source) const;
    std::optional<float> read_joystick(const InputSource& source) const;
    int sdl_axis(int axis) const;
    int initial_axis(int axis) const;
};

/// `joystick_type` is an SDL_JoystickType; the forces decide when that is unknown.
bool is_wheel(int joystick_type, bool has_wheel_forces);
bool logitech_driver_pedals(std::uint16_t vendor, std::uint16_t product, std::uint8_t driver);
/// The SDL axis that holds what other drivers report as `axis`.
int logitech_driver_axis(int axis);

}  // namespace trov
