#pragma once

#include "core/documents/json.h"
#include "model/scene/scene.h"

namespace trov::gltf {

/// A node's local transform, column-major as glTF keeps it: its "matrix" when that has 16
/// entries, else translation x rotation x scale, each used only when it has the right size.
/// The rotation is taken as it stands, not normalised.
scene::Matrix node_matrix(const json::Value& node);

}  // namespace trov::gltf
