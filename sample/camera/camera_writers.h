#pragma once

#include <span>

#include "core/bytes/bytes.h"
#include "race/camera/car_camera_mounts.h"
#include "race/camera/direction/zvrc_script.h"

// The disc's camera formats, written from what their readers give.
namespace trov::sample {

/// A "ZVRC" block holding the script's shots and lap variants.
Bytes write_zvrc(const race::ZvrcScript& script);

/// A car file's information section ("ZVCI") with nothing but the camera mount table.
Bytes camera_mount_section(std::span<const race::CarMount> mounts);

/// A car's camera points: the driver's eye (the bumper view), the chase view, then three on-board
/// points for the replay. In the mounts' own convention, minus the eye in the model's space.
std::vector<race::CarMount> car_camera_points(float length, float width, float height,
                                              Vec3 driver_eye);

/// Those of a car of ordinary size.
std::vector<race::CarMount> sample_camera_mounts();

}  // namespace trov::sample
