#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/bytes/bytes.h"

/// The frames of the chat application's local socket: a little-endian opcode and payload length,
/// then the payload, a JSON text.
namespace trov::platform::discord {

enum class Op : std::uint32_t { handshake = 0, frame = 1, close = 2, ping = 3, pong = 4 };

/// The longest payload a frame may announce; a longer one breaks the stream.
inline constexpr std::uint32_t kMaxPayload = 65536;
inline constexpr std::size_t kHeaderSize = 8;

Bytes frame(Op op, std::string_view payload);

/// The size of the first frame of the buffer: 0 while it is incomplete, -1 when it announces more
/// than `kMaxPayload` bytes.
std::int64_t frame_size(std::span<const std::uint8_t> buffered);

}  // namespace trov::platform::discord
