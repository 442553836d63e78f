#pragma once

#include <optional>

#include "core/maths/vec.h"
#include "model/scene/scene.h"

// Averages of a course's pictures, for fog and reflections where the course names no colours.
// Each is empty when there is nothing to average.

namespace trov::race {

enum class PictureHalf { upper, lower };

std::optional<Vec3> average_texture_colour(const scene::Model& model, PictureHalf half);

/// From one texel and one vertex of each textured primitive, weighted by its size.
std::optional<Vec3> average_surface_colour(const scene::Model& model);

}  // namespace trov::race
