/*
 * Turns drags over the view into changes of a camera passed by reference, keeping no state between
 * calls. Drag distances are scaled by the view's size, the field of view or the distance to the
 * pivot, then handed to the race camera functions. Orbiting, panning and dollying are for cameras
 * that follow or are fixed to the car, and end by lifting the camera to the floor if it is below.
 * Other cameras just look around in place, and the mirror moves on its own.
 */
#include "race/screen/editor/camera_moves.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"

namespace trov::race_screen {
namespace {

using Mount = race::CustomCamera::Mount;

constexpr float kNearPivot = 0.05f;

float view_width(const EditorView& scene) {
    return std::max(scene.view.w, 1.0f);
}

float view_height(const EditorView& scene) {
    return std::max(scene.view.h, 1.0f);
}

float clamped_asin(float value) {
    return std::asin(std::clamp(value, -1.0f, 1.0f));
}

}  // namespace

bool follows_or_fixed(Mount mount) {
    return mount == Mount::follow || mount == Mount::body;
}

float pivot_distance(const race::CustomCamera& camera, const EditorView& scene) {
    return length(Vec3{camera.x, camera.y, camera.z} - scene.pivot);
}

void keep_above_floor(race::CustomCamera& camera, const EditorView& scene) {
    camera.y = std::max(camera.y, scene.floor);
}

void turn_view(race::CustomCamera& camera, float dx, float dy, bool around,
               const EditorView& scene) {
    if (around && follows_or_fixed(camera.mount)) {
        const float dyaw = -dx * kPixelAngle;
        float dpitch = dy * kPixelAngle;
        const float d = pivot_distance(camera, scene);
        // Closer than this, dividing by the distance would be unstable or a division by zero, so
        // the floor limit is left to keep_above_floor().
        if (d > kNearPivot) {
            const float to_floor = clamped_asin((scene.floor - scene.pivot.y) / d) -
                                   clamped_asin((camera.y - scene.pivot.y) / d);
            // A camera already below the floor has a positive to_floor; the inner minimum makes
            // that 0, which bars further descent without forcing a climb.
            dpitch = std::max(dpitch, std::min(to_floor, 0.0f));
        }
        race::orbit_camera(camera, scene.pivot, dyaw, dpitch);
        keep_above_floor(camera, scene);
        return;
    }
    const float per_pixel = radians(camera.fov) / view_height(scene);
    race::look_camera(camera, -dx * per_pixel, dy * per_pixel);
}

void pan_view(race::CustomCamera& camera, float dx, float dy, const EditorView& scene) {
    if (!follows_or_fixed(camera.mount)) {
        return;
    }
    const float d = std::max(pivot_distance(camera, scene), 1.0f);
    // The height seen at distance d, shared over the view, so a point at the pivot's depth keeps
    // up with the drag: 90 degrees, distance 5 and height 1000 give 0.01 a unit.
    const float per_pixel = std::tan(radians(camera.fov) / 2) * 2 * d / view_height(scene);
    race::pan_camera(camera, -dx * per_pixel, dy * per_pixel, 0);
    keep_above_floor(camera, scene);
}

void dolly_view(race::CustomCamera& camera, float amount, const EditorView& scene) {
    if (!follows_or_fixed(camera.mount)) {
        return;
    }
    race::pan_camera(camera, 0, 0, amount * std::max(pivot_distance(camera, scene), 1.0f));
    keep_above_floor(camera, scene);
}

void move_mirror(race::CustomCamera& camera, float dx, float dy, const EditorView& scene) {
    camera.mirror_x = std::clamp(camera.mirror_x + dx / view_width(scene), 0.0f, 1.0f);
    camera.mirror_y = std::clamp(camera.mirror_y + dy / view_height(scene), 0.0f, 1.0f);
}

}  // namespace trov::race_screen
