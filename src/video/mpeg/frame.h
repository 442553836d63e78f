#pragma once

#include <cstdint>
#include <vector>

// A decoded picture in YCbCr 4:2:0, as every movie and still of the disc comes out of its decoder.

namespace trov::video {

/// Planes are packed rows without padding; samples keep the stream's limited range (luma 16..235,
/// chroma 16..240 around 128). A plain value: copies copy the planes.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> y;
    /// ((width + 1) / 2) x ((height + 1) / 2) bytes each.
    std::vector<std::uint8_t> cb;
    std::vector<std::uint8_t> cr;
    /// 90 kHz units; -1 when unknown.
    std::int64_t pts = -1;
    /// 'I', 'P' or 'B'.
    char type = '?';
    /// Position in display order, from 0, counted by the decoder that made the frame.
    std::uint32_t number = 0;
    /// Two stacked progressive pictures of the same moment's fields, the first on top, at twice
    /// the height. Only the deinterlacer sets it.
    bool two_fields = false;
};

/// RGBA pixels (bytes R, G, B, A in memory), rows top to bottom, by the integer BT.601 matrix.
/// Empty for an empty frame.
std::vector<std::uint32_t> frame_to_rgba(const Frame& frame);

}  // namespace trov::video
