#pragma once

// How every glTF reader here turns JSON values into numbers, flags and texts, and accessor
// elements into floats and indices.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/documents/json.h"
#include "model/gltf/glb.h"

namespace trov::gltf {

/// A number within the 32-bit range, truncated toward zero; `fallback` for anything else.
std::int32_t integer_of(const json::Value& value, std::int32_t fallback = 0);
/// The number in single precision, or `fallback` when it is not a number.
float float_of(const json::Value& value, float fallback = 0);
/// True only for the literal true.
bool flag_of(const json::Value& value);
/// The string, or empty.
std::string text_of(const json::Value& value);
/// Elements of an array or members of an object; 0 for anything else.
std::size_t entry_count(const json::Value& value);
/// Element `index` of an array; null when the index is negative or points nowhere.
const json::Value& entry(const json::Value& list, int index);

/// Bytes of one component of the given glTF component type (1 for unknown codes).
std::size_t component_size(std::int32_t component_type);
/// Component `c` of element `i` as a float. An element beyond the accessor's count is absent;
/// a component beyond its element's own reads as 0.
std::optional<float> read_float(const Glb::Accessor& accessor, std::size_t i, std::size_t c);
/// The first component of element `i` as a vertex index: negative values give 0, and a value of
/// 2^32 or more, or one that is not finite, throws FormatError "glTF: index out of range".
std::uint32_t read_index(const Glb::Accessor& accessor, std::size_t i);

}  // namespace trov::gltf
