#pragma once

// The disc's rims have light baked into their textures, which looks wrong once the wheel turns.

#include <optional>

#include "model/car/wheel/rim_places.h"

namespace trov {

/// Takes out, ring by ring, the part of each colour that depends on the direction from the axle.
/// Every ring keeps its mean brightness.
void even_ring_light(scene::Texture& texture, const RimTexelPlaces& places);
/// The same for every texture of a rim. Returns how many changed.
unsigned even_rim_light(scene::Model& model);

/// How much brighter one side is, relative to the mean: 0 for even light.
double ring_light_one_sidedness(const scene::Texture& texture, const RimTexelPlaces& places);
/// Of the texture that most triangles show; none without one.
std::optional<double> rim_light_one_sidedness(const scene::Model& model);

}  // namespace trov
