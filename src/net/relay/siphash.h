#pragma once

#include <cstdint>

#include "core/bytes/bytes.h"

namespace trov::net {

/// SipHash-2-4 of `bytes` under a 16-byte key. The test relay uses it to make session codes that
/// cannot be guessed from one another.
std::uint64_t siphash24(const std::uint8_t key[16], ByteSpan bytes);

}  // namespace trov::net
