#pragma once

#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "sample/kit/picture.h"

namespace trov::sample {

struct NamedPicture {
    std::string name;
    Picture picture;
};

/// The pictures of the race HUD's image set: dials, countdown, marks, map dots, gauges, the tyre
/// picture with its wheel masks and the replay logo.
std::vector<NamedPicture> hud_pictures();

/// A dark card with a fine edge and a title along its top, for pages whose elements are drawn
/// one by one.
Picture titled_card(int width, int height, std::u32string_view title);

/// The course map of a closed line of points on the ground, as the HUD reads it.
Bytes course_map_block(const std::vector<Vec2>& line);

}  // namespace trov::sample
