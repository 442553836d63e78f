#pragma once

#include <cstdint>

#include "audio/cars/listener.h"
#include "audio/motor/placement.h"
#include "core/maths/vec.h"

namespace trov::race {
class CameraRig;
}

namespace trov::race_screen {

/// Where a camera hears the race from, and which car it follows as the sounds see it.
struct SoundListener {
    race::SoundListener ear;
    /// 0 on a car, 1 behind a car, 2 detached (`CameraRig::sound_kind`).
    std::int32_t kind = 2;
    /// 0 player one (also when no other car is followed), k + 1 opponent k, -1 no car at all.
    std::int32_t followed = 0;

    /// Whether a car of the followed numbering is the listener's own car.
    bool owns(std::int32_t car) const { return car == followed; }
    race::SoundView view_of(bool own) const { return race::sound_view(kind, own); }
    /// The Doppler factor of a car for this listener.
    float doppler(Vec3 position, Vec3 velocity) const { return ear.pitch_of(position, velocity); }
};

/// The camera's position, velocity and axes, with `followed` 0.
SoundListener sound_listener(const race::CameraRig& camera);

/// The followed car of a replay or an attract demonstration in an event race on one screen: the
/// replay camera's car, or no car while it frames a pair; 0 otherwise.
std::int32_t followed_by_sounds(bool watched, bool event_field, bool split_screen,
                                std::int32_t camera_target, std::int32_t camera_partner);

/// A car's place relative to the listener: right and forward offsets, and the same zeroed when the
/// listener sits in that car.
struct SoundPlace {
    Vec2 offset;
    Vec2 raw;
    float doppler = 1.0f;
};

SoundPlace place_of(const SoundListener& listener, Vec3 position, Vec3 velocity, bool own);

}  // namespace trov::race_screen
