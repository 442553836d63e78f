#pragma once

#include <cstdint>
#include <vector>

#include "audio/effects/course_ambience.h"
#include "core/bytes/bytes.h"

namespace trov {
class CourseAmbiencePlayer;
class VoiceMixer;
}  // namespace trov

namespace trov::sim {
struct VehicleState;
}

namespace trov::race {
class CameraRig;
class RaceField;
class RaceTrack;
}  // namespace trov::race

namespace trov::race_screen {

/// What the course's ambience hears from: the cameras, the players' drawn cars and the field.
struct AmbienceScene {
    const race::RaceTrack* track = nullptr;
    const race::CameraRig* camera = nullptr;
    const race::CameraRig* second_camera = nullptr;
    const sim::VehicleState* drawn_state = nullptr;
    const sim::VehicleState* second_drawn_state = nullptr;
    const race::RaceField* field = nullptr;
    const race::RaceField* solo_field = nullptr;
};

/// Where the ambience is heard from and the cars' places along the lap, rebuilt each frame in
/// room reused from the frames before.
struct AmbienceListeners {
    std::vector<CourseAmbience::Listener> listeners;
    std::vector<float> distances;
};

/// Loads the course's ambience emitters from its ambience section (empty for none) over the track.
/// Gives whether the course has an ambience. Throws FormatError for a damaged section.
bool load_course_ambience(ByteSpan section, const race::RaceTrack& track, CourseAmbience& ambience);

/// The road's flags under a car, which tell what surrounds it (open air, a tunnel, a town): the
/// surface's bits above its material; 0 off the road.
std::uint32_t ground_zone(const race::RaceTrack& track, const sim::VehicleState& car);

/// Once a drawn frame, after the car sounds: the course's emitters for the listeners and the cars'
/// places along the lap. Nothing happens without a track, a camera and the player's car.
void update_course_ambience(VoiceMixer& mixer, CourseAmbience& ambience,
                            CourseAmbiencePlayer& player, const AmbienceScene& scene,
                            AmbienceListeners& heard);

}  // namespace trov::race_screen
