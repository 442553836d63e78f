// Moving the camera and the mirror by hand: turning, panning, dollying.

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"
#include "race/screen/editor/camera_editor.h"

namespace trov::race_screen {
namespace {

using Mount = race::CustomCamera::Mount;

// About 0.6 degrees a unit, so dragging 100 units orbits by 60 degrees.
constexpr float kPixelAngle = 0.010471975f;
constexpr float kNearPivot = 0.05f;

bool follows_or_fixed(Mount mount) {
    return mount == Mount::follow || mount == Mount::body;
}

float view_width(const CameraEditor::Scene& scene) {
    return std::max(scene.view.w, 1.0f);
}

float view_height(const CameraEditor::Scene& scene) {
    return std::max(scene.view.h, 1.0f);
}

float clamped_asin(float value) {
    return std::asin(std::clamp(value, -1.0f, 1.0f));
}

}  // namespace

float CameraEditor::pivot_distance(const Scene& scene) const {
    return length(Vec3{camera.x, camera.y, camera.z} - scene.pivot);
}

void CameraEditor::keep_above_floor(const Scene& scene) {
    camera.y = std::max(camera.y, scene.floor);
}

void CameraEditor::rotate(float dx, float dy, bool around, const Scene& scene) {
    if (around && follows_or_fixed(camera.mount)) {
        const float dyaw = -dx * kPixelAngle;
        float dpitch = dy * kPixelAngle;
        const float d = pivot_distance(scene);
        if (d > kNearPivot) {
            // The angle from the camera's present elevation about the pivot down to the floor's.
            // With the camera level with the pivot, 1 away, and the floor 0.5 lower, it is -30
            // degrees, so a pitch of -40 is cut to -30.
            const float to_floor = clamped_asin((scene.floor - scene.pivot.y) / d) -
                                   clamped_asin((camera.y - scene.pivot.y) / d);
            dpitch = std::max(dpitch, std::min(to_floor, 0.0f));
        }
        race::orbit_camera(camera, scene.pivot, dyaw, dpitch);
        keep_above_floor(scene);
        return;
    }
    // Dragging across the full height of the view turns by one field of view: at 60 degrees and a
    // height of 600, a unit is 0.1 degrees.
    const float per_pixel = radians(camera.fov) / view_height(scene);
    race::look_camera(camera, -dx * per_pixel, dy * per_pixel);
}

void CameraEditor::pan(float dx, float dy, const Scene& scene) {
    if (!follows_or_fixed(camera.mount)) {
        return;
    }
    // The minimum of 1 keeps panning from slowing to a halt as the camera nears the pivot.
    const float d = std::max(pivot_distance(scene), 1.0f);
    const float per_pixel = std::tan(radians(camera.fov) / 2) * 2 * d / view_height(scene);
    race::pan_camera(camera, -dx * per_pixel, dy * per_pixel, 0);
    keep_above_floor(scene);
}

void CameraEditor::dolly(float amount, const Scene& scene) {
    if (!follows_or_fixed(camera.mount)) {
        return;
    }
    // An amount of 0.1 at distance 5 moves the camera by 0.5; nearer than 1, the step stops
    // shrinking.
    race::pan_camera(camera, 0, 0, amount * std::max(pivot_distance(scene), 1.0f));
    keep_above_floor(scene);
}

void CameraEditor::move_mirror(float dx, float dy, const Scene& scene) {
    // The position is a share of the view, so dragging across half its width adds 0.5.
    camera.mirror_x = std::clamp(camera.mirror_x + dx / view_width(scene), 0.0f, 1.0f);
    camera.mirror_y = std::clamp(camera.mirror_y + dy / view_height(scene), 0.0f, 1.0f);
}

}  // namespace trov::race_screen
