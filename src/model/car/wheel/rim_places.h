#pragma once

// Where on a wheel each texel of a rim's texture shows.

#include <cstdint>
#include <map>
#include <vector>

#include "model/scene/scene.h"

namespace trov {

struct RimTexelPlaces {
    struct Place {
        float radius = -1;  ///< From the axle, in texels; -1 for a texel without one place.
        float dy = 1;       ///< The unit direction from the axle.
        float dz = 0;
    };

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<Place> places;  ///< Row by row.
};

/// Empty for a texture that the model lacks.
RimTexelPlaces rim_texel_places(const scene::Model& model, std::int32_t texture);

/// How many triangles show each texture that is in use, reflections aside.
std::map<std::int32_t, std::size_t> rim_texture_use(const scene::Model& model);

}  // namespace trov
