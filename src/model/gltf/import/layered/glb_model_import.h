#pragma once

// One layer of a layered GLB read back into the game's own structures: the model with its LODs,
// node numbers, textures and render states, and on request the surfaces' roughness, the native
// data, the moving parts and the colour-animated texture sets. Files without layers are read
// too. Each call works on its own state and may run on any thread.

#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "core/documents/json.h"
#include "model/animation/moving_parts.h"
#include "model/builder/options.h"
#include "model/scene/glb_surface.h"
#include "model/scene/scene.h"

namespace trov {

/// The game's own data of a layer: the layer node's "native" member and the "native" object of
/// each distinct material in order of first use, which primitives' `native_index` points at.
struct GlbNative {
    json::Value native;
    std::vector<json::Value> materials;
};

/// Reads `layer` (empty: the nodes outside any layer). `surfaces` gets one list per mesh node
/// read; `parts`, when given, receives the moving parts, which otherwise become meshes posed at
/// time zero; `clut_sets` gets the colour sets appended; `native` is cleared and filled. Throws
/// FormatError ("glTF: ..." or the picture decoder's "PNG: ...").
scene::Model load_glb_model(ByteSpan bytes, const std::string& layer, std::uint32_t max_side,
                            std::vector<std::vector<GlbSurface>>* surfaces,
                            zvm1::MovingParts* parts, std::vector<zvm1::ClutSet>* clut_sets,
                            GlbNative* native);

}  // namespace trov
