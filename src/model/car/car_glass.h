#pragma once

#include "model/scene/scene.h"

namespace trov {

/// The disc does not say which parts of a body are windows. This finds them by where they lie and
/// how dark their textures are, and flags them `kGlass`, splitting primitives where it must.
void mark_car_glass(scene::Model& model);

}  // namespace trov
