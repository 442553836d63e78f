#pragma once

#include <memory>

#include "model/scene/texture.h"

namespace trov {

/// What a glTF material says of a primitive's finish, which a scene model has no place for.
struct GlbSurface {
    float roughness = 1;
    /// Its green channel multiplies `roughness`. Null when the material has none.
    std::shared_ptr<const scene::Texture> roughness_texture{};
};

}  // namespace trov
