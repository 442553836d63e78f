/*
 * Works out a source's Doppler factor from both velocities along the line between it and the
 * listener.
 */
#include "audio/cars/listener.h"

#include <algorithm>

#include "audio/effects/course_ambience.h"

namespace trov::race {

float doppler(Vec3 direction, Vec3 source_velocity, Vec3 listener_velocity) {
    const auto wave_speed = [&](Vec3 velocity) {
        // Limiting each speed to half that of sound keeps the divisor above zero.
        return kSpeedOfSound +
               std::clamp(dot(velocity, direction), -kSpeedOfSound / 2, kSpeedOfSound / 2);
    };
    return std::clamp(wave_speed(listener_velocity) / wave_speed(source_velocity), 0.25f, 3.99f);
}

float SoundListener::pitch_of(Vec3 source_position, Vec3 source_velocity) const {
    const Vec3 offset = source_position - position;
    // Too close for a direction, so a fixed one avoids normalising zero.
    const Vec3 direction = length(offset) > 0.001f ? normalize(offset) : Vec3{0, 0, 1};
    return doppler(direction, source_velocity, velocity);
}

}  // namespace trov::race
