#pragma once

#include <string>

#include "model/scene/scene.h"

namespace trov::tool {

/// The text after the last "/" of a path, or the whole path.
std::string base_name(const std::string& path);

/// One line: the model's name, its meshes, primitives, vertices, triangles, textures and bounds.
void print_summary(const scene::Model& model);

}  // namespace trov::tool
