#pragma once

#include <vector>

#include "model/scene/scene.h"

namespace trov::zvm1 {

/// Sets the clamp flags of the primitives whose coordinates stay inside their texture. With
/// `textures`, a primitive that uses one cell of an atlas also gets that cell as its `uv_region`.
/// `second` is another shape of the same vertices. Returns how many primitives' flags changed.
int mark_inside_uvs(scene::Mesh& mesh, const std::vector<scene::Vertex>* second,
                    const std::vector<scene::Texture>* textures);

}  // namespace trov::zvm1
