/*
 * Packs a payload behind its eight-byte header, and tells from buffered bytes whether a whole
 * frame has come.
 */
#include "app/platform/presence/discord_frames.h"

#include "core/bytes/byte_writer.h"

namespace trov::platform::discord {

Bytes frame(Op op, std::string_view payload) {
    ByteWriter writer;
    writer.u32(static_cast<std::uint32_t>(op));
    writer.u32(static_cast<std::uint32_t>(payload.size()));
    writer.text(payload);
    return writer.take();
}

std::int64_t frame_size(std::span<const std::uint8_t> buffered) {
    if (buffered.size() < kHeaderSize) {
        return 0;
    }
    const std::uint32_t length = read_u32(buffered, 4);
    if (length > kMaxPayload) {
        return -1;
    }
    // With a length of 4 the size is 12: 12 buffered bytes give 12, while 11 give 0.
    const std::int64_t size = static_cast<std::int64_t>(kHeaderSize) + length;
    return static_cast<std::int64_t>(buffered.size()) >= size ? size : 0;
}

}  // namespace trov::platform::discord
