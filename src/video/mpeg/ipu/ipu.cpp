/*
 * Decodes a still by checking its fixed-size header and passing the bytes behind it to a fresh
 * MPEG-2 decoder, whose single queued frame is the result.
 */
#include "video/mpeg/ipu/ipu.h"

#include <algorithm>

#include "video/mpeg/decoder.h"

namespace trov::video {

IpuHeader IpuHeader::parse(ByteSpan bytes) {
    // The length is tested first, so the field reads below stay inside the header.
    if (bytes.size() < kSize || !has_magic(bytes, "ipum")) {
        throw FormatError("not an IPU picture (ipum)");
    }
    IpuHeader header;
    header.data_size = read_u32(bytes, 4);
    header.width = read_u16(bytes, 8);
    header.height = read_u16(bytes, 10);
    header.frames = read_u32(bytes, 12);
    if (header.width == 0 || header.height == 0 || header.width > kLargestSide ||
        header.height > kLargestSide) {
        throw FormatError("IPU: bad size");
    }
    return header;
}

Frame decode_ipum(ByteSpan bytes) {
    const IpuHeader header = IpuHeader::parse(bytes);
    const std::size_t present = bytes.size() - IpuHeader::kSize;
    // The header's size is capped at the bytes present; when it is smaller, the bytes after it are
    // ignored.
    const std::size_t size = std::min<std::size_t>(header.data_size, present);
    Mpeg2Decoder decoder;
    decoder.decode_ipu_picture(bytes.data() + IpuHeader::kSize, size, header.width, header.height);
    Frame frame;
    if (!decoder.pop(frame)) {
        throw FormatError("IPU: no picture decoded");
    }
    return frame;
}

}  // namespace trov::video
