#pragma once

#include <cstdint>
#include <string_view>

#include "core/bytes/bytes.h"

// The wrapping that the console game gives every file it keeps on a memory card: a 64-byte header
// with the body's length, a version, a region code and a CRC-32, then the body with every byte
// inverted, padded with zeros to a multiple of 64.

namespace trov::game::ps2save {

inline constexpr std::size_t kPayloadHeaderSize = 64;

/// The common reflected CRC-32 (zlib's); 0 for no bytes.
std::uint32_t crc32(ByteSpan bytes);

/// The body of a payload, checked and turned back. `name` starts each message: "<name>: too
/// short", ": unsupported version <n>", ": truncated", ": CRC mismatch". Throws FormatError.
Bytes open_payload(ByteSpan file, std::uint16_t version, std::string_view name);

/// The whole file for a body.
Bytes close_payload(Bytes body, std::uint16_t version, std::uint16_t region_code);

}  // namespace trov::game::ps2save
