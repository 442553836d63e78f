/*
 * Links the course's ambience to the track and the cars. Loading gives it the parsed emitters with
 * a probe that tests points against the road; each drawn frame then gives it listeners and lap
 * distances, and the player sounds the result through the mixer. A listener joins a camera's ear
 * with the velocity and ground zone of the car it belongs to.
 */
#include "race/screen/sounds/course_sounds.h"

#include <vector>

#include "audio/effects/course_ambience.h"
#include "audio/files/crss.h"
#include "race/screen/sounds/sound_listener.h"
#include "race/track/race_track.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {
namespace {

CourseAmbience::Listener listener_at(const race::RaceTrack& track, const race::CameraRig& camera,
                                     const sim::VehicleState& car) {
    const SoundListener ear = sound_listener(camera);
    return {ear.ear.position, car.velocity, ear.ear.right, ground_zone(track, car)};
}

/// A point lies on the course when the road is under it; it then has a distance along the lap.
bool on_course(const race::RaceTrack& track, float x, float y, float z, float* lap_distance) {
    const sim::TrackQuery* query = track.query();
    if (query == nullptr) {
        return false;
    }
    const sim::SurfaceHit hit = query->probe(x, z, y + 3);
    // `lap_distance` stays unwritten on this path, so a caller may read it only after true.
    if (hit.segment < 0 || !hit.hit) {
        return false;
    }
    *lap_distance = track.distance_of({x, y, z});
    return true;
}

}  // namespace

std::uint32_t ground_zone(const race::RaceTrack& track, const sim::VehicleState& car) {
    const sim::TrackQuery* query = track.query();
    if (query == nullptr) {
        return 0;
    }
    const sim::SurfaceHit hit = query->probe(car.position.x, car.position.z, car.position.y + 2);
    // The shift drops the low eight bits: a surface of 0x0305 gives zone 3.
    return hit.hit ? hit.surface >> 8 : 0;
}

bool load_course_ambience(ByteSpan section, const race::RaceTrack& track,
                          CourseAmbience& ambience) {
    // Clearing comes before the checks, so that a course with no section, or one whose parsing
    // throws, does not keep the emitters of the course before.
    ambience.clear();
    if (section.empty()) {
        return false;
    }
    // The probe holds the track by reference and may be called only while that track lives.
    const CourseAmbience::Probe probe = [&track](float x, float y, float z, float* distance) {
        return on_course(track, x, y, z, distance);
    };
    ambience.load(sound::CrssData::parse(section), probe, track.length(), true);
    return true;
}

void update_course_ambience(VoiceMixer& mixer, CourseAmbience& ambience,
                            CourseAmbiencePlayer& player, const AmbienceScene& scene,
                            AmbienceListeners& heard) {
    if (scene.track == nullptr || scene.camera == nullptr || scene.drawn_state == nullptr) {
        return;
    }
    const race::RaceTrack& track = *scene.track;
    std::vector<CourseAmbience::Listener>& listeners = heard.listeners;
    std::vector<float>& distances = heard.distances;
    // Assigning one entry drops the last frame's and puts player one first in both lists.
    listeners.assign(1, listener_at(track, *scene.camera, *scene.drawn_state));
    distances.assign(1, track.distance_of(scene.drawn_state->position));
    if (scene.field != nullptr && scene.field->second().present() &&
        scene.second_camera != nullptr && scene.second_drawn_state != nullptr) {
        listeners.push_back(listener_at(track, *scene.second_camera, *scene.second_drawn_state));
        distances.push_back(track.distance_of(scene.field->second().state().position));
    }
    // The solo field serves only when there is no race field. Opponents add a distance but no
    // listener, so one player against five opponents gives one listener and six distances.
    if (const race::RaceField* field = scene.field ? scene.field : scene.solo_field) {
        for (int i = 0; i < field->opponents().count(); ++i) {
            distances.push_back(track.distance_of(field->opponents().state(i).position));
        }
    }
    // The ambience must take this frame's places before the player reads it.
    ambience.update(listeners, distances);
    player.update(mixer, ambience, 1.0f);
}

}  // namespace trov::race_screen
