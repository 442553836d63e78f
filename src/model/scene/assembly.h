#pragma once

// Putting models together and taking them apart, with their texture indices kept right.

#include <cstdint>
#include <functional>

#include "model/scene/scene.h"

namespace trov::scene {

/// The texture that a primitive names; null for none or one that the model lacks.
const Texture* texture_of(const Model& model, const Primitive& primitive);

/// Adds `offset` to the index of every textured primitive.
void rebase_textures(Mesh& mesh, std::size_t offset);

/// Moves the textures and meshes of `source` to the end of `target`. The bounds stay.
void merge_into(Model& target, Model source);

/// The chosen meshes, with only the textures that they use and with their own bounds.
Model copy_meshes(const Model& source, const std::function<bool(const Mesh&)>& wanted);

/// Equal in everything that shows; names are not compared.
bool draw_alike(const Model& a, const Model& b);

}  // namespace trov::scene
