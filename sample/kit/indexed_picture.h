#pragma once

#include <cstdint>
#include <vector>

#include "sample/kit/picture.h"

namespace trov::sample {

/// Several looks of one picture that differ only by palette: the paints of a car, or the frames
/// of a palette animation.
struct IndexedPicture {
    std::vector<std::uint32_t> indices;
    std::vector<std::vector<std::uint32_t>> palettes;  ///< One per look.
};

/// Indexes pictures of one size together, with palettes of `entries` colours. The result is exact
/// when that many are enough; otherwise similar colours are merged.
IndexedPicture index_pictures(const std::vector<Picture>& looks, std::size_t entries);

}  // namespace trov::sample
