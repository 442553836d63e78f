#pragma once

#include <cstdint>

#include "core/bytes/bytes.h"
#include "video/mpeg/frame.h"

// Stills coded for the PS2's image unit: an "ipum" file is a 16-byte header and one picture of
// intra macroblocks, coded as in MPEG-2 behind one flags byte.

namespace trov::video {

/// The flags byte that starts an IPU picture.
namespace ipu_flags {
inline constexpr std::uint8_t kMpeg1Blocks = 0x80;
inline constexpr std::uint8_t kNonLinearScale = 0x40;
inline constexpr std::uint8_t kIntraVlc = 0x20;
inline constexpr std::uint8_t kAlternateScan = 0x10;
inline constexpr std::uint8_t kDctType = 0x04;
inline constexpr std::uint8_t kDcPrecision = 0x03;
}  // namespace ipu_flags

struct IpuHeader {
    static constexpr std::size_t kSize = 16;
    static constexpr int kLargestSide = 4096;

    std::uint32_t data_size = 0;
    int width = 0;
    int height = 0;
    /// Only the first picture is ever decoded.
    std::uint32_t frames = 0;

    /// Throws FormatError.
    static IpuHeader parse(ByteSpan bytes);
};

/// The first picture of an "ipum" file; throws FormatError, also for a truncated picture.
Frame decode_ipum(ByteSpan bytes);

}  // namespace trov::video
