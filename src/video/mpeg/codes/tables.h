#pragma once

#include <array>
#include <cstdint>

// The fixed tables of MPEG-2 video (ISO/IEC 13818-2): scans, quantiser scales, the default intra
// matrix and the frame rates. Matrices are in raster order.

namespace trov::video {

/// Raster position of each coefficient in transmission order.
extern const std::array<std::uint8_t, 64> kZigzagScan;
extern const std::array<std::uint8_t, 64> kAlternateScan;

/// quantiser_scale by quantiser_scale_code when q_scale_type is set.
extern const std::array<std::uint8_t, 32> kNonLinearQuantScale;

extern const std::array<std::uint8_t, 64> kDefaultIntraMatrix;

/// Frames per second by frame_rate_code; 0 where the code names none.
extern const std::array<double, 16> kFrameRates;

/// quantiser_scale from a code of 1 to 31, by either scale type.
inline int quantiser_scale_of(int code, bool non_linear) {
    return non_linear ? kNonLinearQuantScale[static_cast<std::size_t>(code)] : code * 2;
}

}  // namespace trov::video
