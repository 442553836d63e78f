#pragma once

#include <memory>
#include <optional>

#include "core/maths/vec.h"

struct SDL_Sensor;

namespace trov::platform {

/// How far the primary display is turned from its natural orientation, 0..359.
int display_rotation_degrees();
/// An accelerometer reading in the coordinates of a display turned by that much.
Vec3 accel_to_display(Vec3 acceleration, int rotation_degrees);
/// The roll of a device held like a steering wheel, in radians.
float steering_roll(Vec3 acceleration);

/// A low-pass filter that opens up with speed: steady at rest, yet quick to follow a turn.
struct RollFilter {
    float value = 0.0f;
    /// Radians a second, smoothed.
    float speed = 0.0f;
    bool primed = false;

    float filter(float sample, double seconds);
};

/// The machine's own accelerometer, if it has one.
class Accelerometer {
public:
    Accelerometer();
    /// In display coordinates.
    std::optional<Vec3> read() const;

private:
    std::unique_ptr<SDL_Sensor, void (*)(SDL_Sensor*)> sensor;
};

}  // namespace trov::platform
