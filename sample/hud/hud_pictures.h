#pragma once

#include <string>
#include <vector>

#include "core/bytes.h"
#include "sample/kit/picture.h"

namespace trov::sample {

struct NamedPicture {
    std::string name;
    Picture picture;
};

/// The pictures of the race HUD's image set: dials, countdown, marks, map dots, gauges, the tyre
/// picture with its wheel masks and the replay logo.
std::vector<NamedPicture> hud_pictures();

/// The course map of a closed line of points on the ground, as the HUD reads it.
Bytes course_map_block(const std::vector<Vec2>& line);

}  // namespace trov::sample
