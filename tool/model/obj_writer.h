#pragma once

#include <string>

#include "model/scene/scene.h"

namespace trov::tool {

/// Writes NAME.obj, NAME.mtl and one NAME_texN.png a texture into `folder`, in the model's own
/// coordinates. Vertex colours follow each position, and each mesh's alphas a "#va" comment. False
/// after the first file that cannot be written; those before it stay.
bool write_obj(const scene::Model& model, const std::string& folder, const std::string& name);

}  // namespace trov::tool
