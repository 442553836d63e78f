#pragma once

// How the course import reads the native data of an edited layer: lenient about kinds and
// missing members, strict about base64.

#include <cstdint>

#include "core/bytes/bytes.h"
#include "core/documents/json.h"
#include "model/gltf/json_reading.h"

namespace trov::course {

/// A number within the signed 32-bit range, truncated; `fallback` otherwise.
std::int32_t int_of(const json::Value& value, std::int32_t fallback);
/// A number from -2^31 up to 2^32 - 1 as an unsigned word; `fallback` otherwise.
std::uint32_t word_of(const json::Value& value, std::uint32_t fallback);
/// `int_of` clamped to 0..255.
std::uint8_t byte_of(const json::Value& value, std::uint8_t fallback);
/// A number's integer value not 0; `fallback` for anything that is not a number.
bool flag_of(const json::Value& value, bool fallback);
/// The number in single precision, saturated to infinity beyond its range; `fallback` otherwise.
using gltf::float_of;
/// A table entry: saturated to 0..2^32 - 1, and all ones for anything that is not a number.
std::uint32_t table_entry(const json::Value& value);
/// Standard base64 up to the first "="; no bytes for a value that is not a string. Throws
/// FormatError "course native data: not base64".
Bytes base64_of(const json::Value& value);

}  // namespace trov::course
