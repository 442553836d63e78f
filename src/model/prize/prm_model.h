#pragma once

#include <string>

#include "core/bytes/bytes.h"
#include "model/builder/options.h"
#include "model/scene/scene.h"

namespace trov::prm {

/// The prize of a scene file, unless `options` asks for another node. Throws FormatError.
scene::Model load_prm_model(ByteSpan bytes, const zvm1::Options& options, std::string name);
/// Its shadow; a model without meshes when it has none. Throws FormatError.
scene::Model load_prm_shadow(ByteSpan bytes, std::string name);

/// Sets the coordinates of textured reflections from their normals, as turned by `m`.
void apply_sphere_map(scene::Model& model, const scene::Matrix& m);

}  // namespace trov::prm
