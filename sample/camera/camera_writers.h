#pragma once

#include <span>

#include "core/bytes.h"
#include "race/camera/car_camera_mounts.h"
#include "race/camera/direction/zvrc_script.h"

// The disc's camera formats, written from what their readers give.
namespace trov::sample {

/// A "ZVRC" block holding the script's shots and lap variants.
Bytes write_zvrc(const race::ZvrcScript& script);

/// A car file's information section ("ZVCI") with nothing but the camera mount table.
Bytes camera_mount_section(std::span<const race::CarMount> mounts);

/// The sample cars' camera points: bumper, chase, then three for the replay's on-board shots.
std::vector<race::CarMount> sample_camera_mounts();

}  // namespace trov::sample
