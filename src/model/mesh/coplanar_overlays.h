#pragma once

#include "model/scene/scene.h"

namespace trov::zvm1 {

/// Flags as overlays the primitives that lie in the plane of an earlier one and cover part of it,
/// such as road markings, and those that repeat such a primitive's triangles. Returns how many.
int mark_coplanar_overlays(scene::Mesh& mesh);

}  // namespace trov::zvm1
