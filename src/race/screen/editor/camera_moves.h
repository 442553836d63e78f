#pragma once

// Moving an edited camera and its mirror by hand, by canvas units dragged over the view: turning,
// panning and dollying. Plain functions of the camera they change.

#include "race/camera/custom_camera.h"
#include "race/screen/editor/editor_view.h"

namespace trov::race_screen {

/// The turn, in radians, of a canvas unit dragged across the view.
inline constexpr float kPixelAngle = 0.010471975f;
/// The smallest and the largest mirror, as a share of its usual size.
inline constexpr float kMirrorSizeLow = 0.4f;
inline constexpr float kMirrorSizeHigh = 3;

/// Whether the camera rides with the car (following it or fixed to its body), so that it can turn
/// around the car, pan and dolly.
bool follows_or_fixed(race::CustomCamera::Mount mount);
/// How far the camera stands from the car that it turns around.
float pivot_distance(const race::CustomCamera& camera, const EditorView& scene);
void keep_above_floor(race::CustomCamera& camera, const EditorView& scene);
/// Round the car when `around` and the camera follows or is fixed to it, else in place.
void turn_view(race::CustomCamera& camera, float dx, float dy, bool around,
               const EditorView& scene);
/// Across the view, for a camera that follows or is fixed to the car.
void pan_view(race::CustomCamera& camera, float dx, float dy, const EditorView& scene);
/// Toward the car by `amount` of its distance, for a camera that follows or is fixed to it.
void dolly_view(race::CustomCamera& camera, float amount, const EditorView& scene);
void move_mirror(race::CustomCamera& camera, float dx, float dy, const EditorView& scene);

}  // namespace trov::race_screen
