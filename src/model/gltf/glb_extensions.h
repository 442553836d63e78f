#pragma once

// Which glTF extensions the readers take, and the refusal of files that need others. A file may
// use any extension it likes; one that it lists as required, or data that lies only in a
// compressed form, cannot be read without it.

#include <string_view>

#include "core/documents/json.h"
#include "model/gltf/glb.h"

namespace trov::gltf {

/// Throws FormatError naming the first extension in the file's "extensionsRequired" that the
/// readers do not take; compressions are named as such.
void check_required_extensions(const Glb& glb);

/// Throws FormatError when a mesh primitive's vertices lie only in its Draco-compressed form.
void check_primitive_data(const Glb& glb, const json::Value& primitive);

/// Throws FormatError when a buffer view holds its bytes compressed.
void check_view_uncompressed(const json::Value& view);

}  // namespace trov::gltf
