#pragma once

// A primitive's whole render state as material extras, so that a file edited elsewhere comes
// back with the game's own drawing state. The writer leaves out groups at their defaults; the
// reader restores the defaults where a group is missing and lets the standard glTF members
// ("alphaMode", "alphaCutoff", "doubleSided", the unlit extension) win over the extras.

#include <string>

#include "core/documents/json.h"
#include "model/scene/primitive.h"

namespace trov::gltf_state {

/// The texel scale of a brightened texture copy: channels were multiplied by 255/128.
inline constexpr float kTexelScale = 1.9921875f;

/// The text {"trov":{...}} for a material's "extras". `texel_scale` adds the scale member.
std::string state_extras(const scene::Primitive& prim, bool texel_scale);

/// Reads a glTF material into `prim`. False, with nothing changed, when the material carries no
/// object at extras / "trov". When true and `texel_scale` is given, it receives the scale (1 when
/// absent).
bool read_state(const json::Value& material, scene::Primitive& prim, float* texel_scale);

}  // namespace trov::gltf_state
