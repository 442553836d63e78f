#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::video {

/// Fills `count` bytes at `offset` of a stream, or throws.
using StreamRead = std::function<void(std::uint64_t offset, std::uint8_t* out, std::size_t count)>;

/// One PES packet of a program stream.
struct PssPacket {
    /// 0xBD (private stream 1) or 0xC0 to 0xEF.
    std::uint8_t stream_id = 0;
    /// For 0xBD, the first payload byte; 0 otherwise.
    std::uint8_t substream = 0;
    /// 90 kHz; -1 when absent.
    std::int64_t pts = -1;
    std::int64_t dts = -1;
    /// Of the packet's start code.
    std::uint64_t offset = 0;
    /// Into the demuxer's window: valid until its next `next`, `ensure` or `rewind`.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

/// Walks an MPEG program stream (MPEG-2 or MPEG-1 packs) a packet at a time, holding a window of
/// at least 64 KiB of it. Whatever it cannot parse it steps over, counting the bytes; it never
/// throws for the stream's content (the read function's own exceptions pass through). One thread.
class PssDemuxer {
public:
    PssDemuxer(StreamRead read, std::uint64_t size);

    /// Whether the bytes begin with a pack header.
    static bool probe(ByteSpan bytes);

    void rewind();
    /// Makes [offset, offset + length) readable in the window; false, reading nothing, when the
    /// range passes the end of the stream.
    bool ensure(std::uint64_t offset, std::uint64_t length);
    /// The next packet of a video, audio or private stream 1; false at the end.
    bool next(PssPacket& packet);

    std::uint64_t position() const { return position_; }
    std::uint64_t size() const { return size_; }
    /// Bytes stepped over one at a time to find the next start code.
    std::uint64_t skipped() const { return skipped_; }

private:
    const std::uint8_t* at(std::uint64_t offset) const;
    bool read_packet(std::uint64_t start, std::uint8_t code, PssPacket& packet);

    StreamRead read_;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
    std::vector<std::uint8_t> window_;
    std::uint64_t window_start_ = 0;
    std::uint64_t window_length_ = 0;
    std::uint64_t skipped_ = 0;
};

/// The 33-bit value of a 5-byte time stamp field.
std::int64_t read_timestamp(const std::uint8_t* field);

}  // namespace trov::video
