#pragma once

#include <cstdint>

#include "video/mpeg/frame.h"

// Some movies store each picture as its two fields stacked, the first field's lines in the top
// half. The seam between the halves gives them away.

namespace trov::video {

/// How much stronger the change across the middle row is than between neighbouring rows within
/// each half, on luma; 0 when the picture gives no evidence (too small, or flat).
double seam_ratio(const Frame& frame);

/// Votes over the first 16 pictures that give evidence. A new movie needs a new detector.
struct FieldLayoutDetector {
    static constexpr std::uint32_t kPictures = 16;
    static constexpr double kStackedRatio = 3.0;

    std::uint32_t votes = 0;
    std::uint32_t counted = 0;

    void add(const Frame& frame);
    /// Stacked fields when more than half the counted pictures voted so.
    bool stacked() const { return counted < 2 * votes; }
};

}  // namespace trov::video
