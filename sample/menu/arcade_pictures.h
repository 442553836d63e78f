#pragma once

#include <cstdint>

#include "sample/kit/picture.h"

// The arcade pickers' pictures, painted from a few colours.

namespace trov::sample::arcade_art {

/// A bend of road through its surroundings, as a course's preview.
Picture course_preview(std::uint32_t ground, std::uint32_t road, std::uint32_t sky, int width,
                       int height);

/// A car seen from the side, in its paint.
Picture car_side(std::uint32_t paint, int width, int height);

/// The showroom as a car's paint mirrors it: lamps overhead, a bright horizon, the dark floor.
Picture showroom(int size);

/// A rounded badge.
Picture badge(std::uint32_t colour, int width, int height);

/// A triangle pointing left (-1), right (1), up (2) or down (-2).
Picture arrow(int direction, std::uint32_t colour, int size);

/// A red diagonal cross, for an entry that may not be chosen.
Picture cross(int size);

}  // namespace trov::sample::arcade_art
