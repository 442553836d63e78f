/*
 * Turns accelerometer samples into a steering angle that does not depend on how the screen is
 * turned. Accelerometer::read passes a raw sample through accel_to_display, using the angle
 * between the display's current and natural orientations. steering_roll makes an angle of such a
 * vector, and RollFilter smooths a series of samples, carrying its value and speed from one call
 * to the next.
 */
#include "input/devices/tilt.h"

#include <SDL3/SDL_sensor.h>
#include <SDL3/SDL_video.h>

#include <cmath>

#include "core/maths/numeric.h"

namespace trov::platform {
namespace {

std::optional<int> angle_of(SDL_DisplayOrientation orientation) {
    switch (orientation) {
    case SDL_ORIENTATION_PORTRAIT:
        return 0;
    case SDL_ORIENTATION_LANDSCAPE:
        return 90;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
        return 180;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
        return 270;
    default:
        return std::nullopt;
    }
}

// The blend factor of a one-pole low-pass filter. At 1 Hz and 60 samples a second it is about
// 0.095, so a tenth of the change is taken each time. `dt` must be above zero.
float smoothing(float cutoff_hz, float dt) {
    return 1.0f / (1.0f + (1.0f / (cutoff_hz * 2.0f * kPi)) / dt);
}

}  // namespace

int display_rotation_degrees() {
    const SDL_DisplayID display = SDL_GetPrimaryDisplay();
    if (display == 0) {
        return 0;
    }
    const std::optional<int> current = angle_of(SDL_GetCurrentDisplayOrientation(display));
    const std::optional<int> natural = angle_of(SDL_GetNaturalDisplayOrientation(display));
    // Wrapping keeps the difference positive: 0 - 90 becomes 270. An unknown orientation counts as
    // no rotation.
    return current && natural ? wrap_index(*current - *natural, 360) : 0;
}

Vec3 accel_to_display(Vec3 a, int rotation_degrees) {
    switch (wrap_index(rotation_degrees, 360)) {
    case 90:
        return {-a.y, a.x, a.z};
    case 180:
        return {-a.x, -a.y, a.z};
    case 270:
        return {a.y, -a.x, a.z};
    default:
        return a;
    }
}

float steering_roll(Vec3 a) {
    // Dividing by the combined length of y and z keeps the angle within a quarter turn either way,
    // and tipping the device towards or away from the player does not change it.
    return std::atan2(-a.x, std::sqrt(a.y * a.y + a.z * a.z));
}

float RollFilter::filter(float sample, double seconds) {
    const auto dt = static_cast<float>(seconds);
    // Written as a negation so that a NaN also returns the sample and leaves the state alone.
    if (!(dt > 0.0f)) {
        return sample;
    }
    // The first sample is adopted whole; otherwise the angle would creep up from zero.
    if (!primed) {
        *this = {.value = sample, .primed = true};
        return sample;
    }
    const float change = sample - value;
    // Speed is updated first because it sets the cutoff for the value: 1 Hz at rest, 5 Hz at 2
    // radians a second.
    speed += smoothing(1.0f, dt) * (change / dt - speed);
    value += smoothing(1.0f + 2.0f * std::abs(speed), dt) * change;
    return value;
}

Accelerometer::Accelerometer() : sensor(nullptr, SDL_CloseSensor) {
    int count = 0;
    SDL_SensorID* ids = SDL_GetSensors(&count);
    for (int i = 0; i < count; ++i) {
        if (SDL_GetSensorTypeForID(ids[i]) == SDL_SENSOR_ACCEL) {
            sensor.reset(SDL_OpenSensor(ids[i]));
            break;
        }
    }
    // The id array belongs to the caller, while the opened sensor stays with the unique_ptr. With
    // no accelerometer that pointer stays null and read gives nothing.
    SDL_free(ids);
}

std::optional<Vec3> Accelerometer::read() const {
    float data[3];
    if (!sensor || !SDL_GetSensorData(sensor.get(), data, 3)) {
        return std::nullopt;
    }
    return accel_to_display({data[0], data[1], data[2]}, display_rotation_degrees());
}

}  // namespace trov::platform
