#pragma once

#include <optional>

#include "core/bytes/bytes.h"

// Pixels are 32-bit words whose bytes in memory run R, G, B, A; rows go from top to bottom.

namespace trov::video {

inline constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

struct PngImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

/// Reads non-interlaced pictures of 8 bits a channel, and palette pictures of fewer. Throws
/// FormatError for anything else, and for a side above `max_side`.
PngImage decode_png(ByteSpan data, std::uint32_t max_side);

/// The largest file that may hold a picture `decode_png` takes at `max_side`: its pixels' bytes
/// uncompressed, twice over for the blocks and chunks they may be cut into, and 16 MiB for the
/// chunks beside them, such as a colour profile. Readers refuse larger files unread.
std::uint64_t largest_png_file(std::uint32_t max_side);

/// The size that the header states, without decoding.
std::optional<PngSize> png_size(ByteSpan data);

/// Pixels that the list lacks are transparent black.
Bytes encode_png(std::uint32_t width, std::uint32_t height, std::span<const std::uint32_t> pixels);

/// Drops alpha; `level` is zlib's. Made for video frames, where speed counts.
Bytes encode_png_rgb(std::uint32_t width, std::uint32_t height,
                     std::span<const std::uint32_t> pixels, int level);

}  // namespace trov::video
