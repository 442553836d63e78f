#pragma once

#include <array>
#include <cstdint>

#include "core/bytes/bytes.h"

// The error-correcting code that a memory card keeps in the spare bytes of each 512-byte page:
// three bytes for each 128-byte quarter.

namespace trov::ps2 {

inline constexpr std::size_t kEccChunk = 128;

/// Column parity, then the two line parities.
std::array<std::uint8_t, 3> chunk_ecc(ByteSpan chunk);

/// The 16 spare bytes of a page of 512 data bytes: four codes, then four zero bytes.
std::array<std::uint8_t, 16> page_spare(ByteSpan page);

}  // namespace trov::ps2
