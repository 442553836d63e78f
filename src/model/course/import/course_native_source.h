#pragma once

// The way back from an edited glTF course layer to a ZVM1 model: the layer record's materials,
// texture sets and tables restored (the sets re-encoded from the edited pictures), the static
// meshes' programs generated from their primitives' draw states, the geometry rebuilt into
// packets, and the moving parts rebuilt under the programs the record saved.

#include <cstdint>
#include <vector>

#include "core/documents/json.h"
#include "model/animation/moving_parts.h"
#include "model/mesh/zvm1_source.h"
#include "model/scene/scene.h"

namespace trov::course {

/// `records` are the layer's packet records, which primitives' `native_index` picks; `native`
/// is its layer record; `parts` its moving parts or null. Throws FormatError, and
/// std::out_of_range for an index beyond its list.
zvm1::Source native_source(const scene::Model& model, const std::vector<json::Value>& records,
                           const json::Value& native, const zvm1::MovingParts* parts);

/// The material value of a primitive: the record's, with the texture number of a picture named
/// "set<N>_<M>" (then N is stored in `set`, when given).
std::uint16_t mat_of(const scene::Model& model, const scene::Primitive& primitive,
                     const json::Value& record, int* set);

/// The moving half of `native_source`: the animated nodes' programs, their chunks and the
/// animators, appended to `source`. `claimed` marks the nodes taken so far.
void moving_source(zvm1::Source& source, std::vector<bool>& claimed,
                   const std::vector<json::Value>& records, const scene::Model& model,
                   const json::Value& moving, const zvm1::MovingParts* parts);

}  // namespace trov::course
