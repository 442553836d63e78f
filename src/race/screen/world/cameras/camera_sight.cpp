/*
 * Answers, from a rig's mode and flags alone, which cars a view leaves out, what the smoke sees
 * and whether a mirror is wanted. Nothing is stored, so the answers hold for the rig as it stands
 * at the call.
 */
#include "race/screen/world/cameras/camera_sight.h"

#include <algorithm>
#include <cmath>

#include "race/camera/camera_rig.h"
#include "race/camera/custom_camera.h"
#include "render/math/matrix.h"

namespace trov::race_screen {
namespace {

/// A seated or custom camera that leaves its car out, outside the fly-in and the free view.
bool seat_hides_car(const race::CameraRig& camera) {
    if (camera.free_view() || camera.intro) {
        return false;
    }
    if (camera.mode == race::CameraMode::custom) {
        const race::CustomCamera* custom =
            race::find_custom_camera(camera.custom_cameras, camera.custom_id);
        return custom && custom->car_hidden;
    }
    return camera.mode == race::CameraMode::bumper || camera.mode == race::CameraMode::roof;
}

}  // namespace

bool hides_own_car(const race::CameraRig& camera) {
    // The trackside view follows the shot's own flag, even during a fly-in; in the free view the
    // seat rules decide, and they keep the car.
    if (!camera.free_view() && camera.mode == race::CameraMode::replay_tv) {
        return camera.onboard_hides_car;
    }
    return seat_hides_car(camera);
}

bool hides_second_car(const race::CameraRig& camera) {
    return seat_hides_car(camera) || camera.body_blocks_view();
}

race::SmokeView smoke_view(const race::CameraRig& camera, float aspect, float fov) {
    // The camera looks along its negative z axis, so forward is the view matrix's third row
    // negated.
    const Vec3 forward = -render::xyz(camera.view.row(2));
    // With an aspect of 2 and a 90 degree fov this is 1 / (2 * 1) = 0.5. The floor on the aspect
    // avoids a division by zero.
    const float scale = 1 / (std::max(aspect, 0.001f) * std::tan(fov / 2));
    const float far = camera.cull_distance > 0 ? camera.cull_distance : camera.far;
    return {forward, scale, camera.near, far};
}

bool wants_mirror(const race::CameraRig& camera) {
    if (camera.look_back || std::abs(camera.look_angle()) > 0.35f || camera.intro) {
        return false;
    }
    if (camera.mode == race::CameraMode::custom) {
        const race::CustomCamera* custom =
            race::find_custom_camera(camera.custom_cameras, camera.custom_id);
        return custom && custom->mirror;
    }
    const bool seated =
        camera.mode == race::CameraMode::bumper || camera.mode == race::CameraMode::roof;
    return seated && !camera.free_view() && camera.bumper_variant();
}

}  // namespace trov::race_screen
