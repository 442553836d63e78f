#pragma once

#include "core/maths/vec.h"

namespace trov::race {

/// Where a race is heard from.
struct SoundListener {
    Vec3 position;
    Vec3 velocity;
    Vec3 right{1, 0, 0};
    Vec3 forward{0, 0, -1};

    /// How far a point is to the right (x) and ahead (y).
    Vec2 offset_of(Vec3 point) const {
        return {dot(point - position, right), dot(point - position, forward)};
    }

    /// The Doppler factor of a source.
    float pitch_of(Vec3 source_position, Vec3 source_velocity) const;
};

/// `direction` is the unit vector from the listener to the source.
float doppler(Vec3 direction, Vec3 source_velocity, Vec3 listener_velocity);

}  // namespace trov::race
