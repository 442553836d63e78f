#pragma once

// The numbers the glTF container and its JSON use for chunk types, component types, buffer
// targets and sampler settings: one list for the reader and the writer.

#include <cstdint>

namespace trov::gltf {

/// "glTF", the first word of a binary file.
inline constexpr std::uint32_t kMagic = 0x46546C67;
/// "JSON" and "BIN\0", the two chunk types.
inline constexpr std::uint32_t kJsonChunk = 0x4E4F534A;
inline constexpr std::uint32_t kBinChunk = 0x004E4942;

/// An accessor's componentType.
inline constexpr std::int32_t kByte = 5120;
inline constexpr std::int32_t kUnsignedByte = 5121;
inline constexpr std::int32_t kShort = 5122;
inline constexpr std::int32_t kUnsignedShort = 5123;
inline constexpr std::int32_t kUnsignedInt = 5125;
inline constexpr std::int32_t kFloat = 5126;

/// A buffer view's target.
inline constexpr std::int32_t kArrayBuffer = 34962;
inline constexpr std::int32_t kElementArrayBuffer = 34963;

/// A sampler's filters and wrap modes.
inline constexpr std::int32_t kNearest = 9728;
inline constexpr std::int32_t kLinear = 9729;
inline constexpr std::int32_t kNearestMipmapLinear = 9986;
inline constexpr std::int32_t kLinearMipmapLinear = 9987;
inline constexpr std::int32_t kClampToEdge = 33071;
inline constexpr std::int32_t kRepeat = 10497;

}  // namespace trov::gltf
