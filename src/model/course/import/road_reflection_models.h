#pragma once

#include <vector>

#include "core/bytes/bytes.h"
#include "model/scene/glb_surface.h"
#include "model/scene/scene.h"

namespace trov::course {

/// The two models that a wet road is drawn from. Both are empty when nothing reflects.
struct RoadReflectionModels {
    scene::Model reflection;  ///< The scenery, mirrored about the road.
    scene::Model mask;        ///< The surfaces that reflect; their alpha says how strongly.
};

/// 1 for a perfectly smooth surface, falling to 0 at a roughness of one half.
float road_reflectivity(float roughness);

/// Derives the pair from scenery that came without one. `surfaces` has a list per mesh, with an
/// entry per primitive. Callable from any thread.
RoadReflectionModels make_road_reflection(const scene::Model& model,
                                          const std::vector<std::vector<GlbSurface>>& surfaces);

/// The pair from a layered GLB: its own reflection layers when it has both, else derived from
/// its scenery (or its unlayered nodes). Throws FormatError.
RoadReflectionModels glb_road_reflection(ByteSpan glb);

}  // namespace trov::course
