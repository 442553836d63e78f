#pragma once

#include <cstddef>

#include "model/scene/scene.h"

namespace trov::livery_transfer {

/// A livery is painted for the textures of level 0, which the coarser levels do not use. This bakes
/// what `livery_model` shows at each place of the body into those levels' textures, at twice their
/// size, and returns how many of them changed.
std::size_t apply(scene::Model& target, const scene::Model& livery_model);

}  // namespace trov::livery_transfer
