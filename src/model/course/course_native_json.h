#pragma once

// The parts of a course layer's ZVM1 model that glTF has no place for, as JSON texts: one record
// per drawn packet (draw state and packet header) and one for the layer (materials, texture sets
// and tables, the programs of animated nodes and the animators' targets).

#include <vector>

#include "core/bytes/bytes.h"
#include "core/documents/json.h"
#include "model/builder/options.h"
#include "model/gltf/native_json.h"

namespace trov::course {

/// The names of a packet's optional vertex arrays, bit i of its attribute mask naming array i.
inline constexpr std::array<const char*, 8> kAttributes = {
    "key1Position", "normal", "key1Normal", "color", "key1Color", "uv", "key1Uv", "envNormal"};

/// From the model's bytes and the recipes its build recorded, one per drawn packet. Throws
/// FormatError for a model that does not parse, std::out_of_range for a recipe that names a chunk
/// or packet the model lacks.
NativeJson native_json(ByteSpan zvm1_model, const std::vector<zvm1::PacketRecipe>& recipes);

/// [v0, v1, v2] and v3 unless `n` is 3.
json::Value number_list(const float* values, std::size_t n);

}  // namespace trov::course
