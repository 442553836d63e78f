/*
 * Turns a race camera into a listener and places cars relative to it, giving each its offsets and
 * Doppler factor.
 */
#include "race/screen/sounds/sound_listener.h"

#include "race/camera/camera_rig.h"

namespace trov::race_screen {

SoundListener sound_listener(const race::CameraRig& camera) {
    // The view matrix's rows are the camera's axes in the world; it looks along its -z.
    const Vec3 right = render::xyz(camera.view.row(0));
    const Vec3 back = render::xyz(camera.view.row(2));
    SoundListener listener;
    listener.ear.position = camera.eye;
    listener.ear.velocity = camera.velocity;
    listener.ear.right = normalize(right);
    listener.ear.forward = normalize(-back);
    listener.kind = camera.sound_kind();
    return listener;
}

std::int32_t followed_by_sounds(bool watched, bool event_field, bool split_screen,
                                std::int32_t camera_target, std::int32_t camera_partner) {
    if (!watched || !event_field || split_screen) {
        return 0;
    }
    // Field numbering moves up by one: target -1, the player, gives 0 and opponent 2 gives 3.
    return camera_partner < 0 ? camera_target + 1 : -1;
}

SoundPlace place_of(const SoundListener& listener, Vec3 position, Vec3 velocity, bool own) {
    SoundPlace place;
    place.raw = listener.ear.offset_of(position);
    // Only the listener's own car, heard from on board (kind 0), is put at zero; `raw` keeps the
    // true offset.
    place.offset = own && listener.kind == 0 ? Vec2{} : place.raw;
    place.doppler = listener.doppler(position, velocity);
    return place;
}

}  // namespace trov::race_screen
