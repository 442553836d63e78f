#pragma once

// Colour reduction and scaling for the pictures of an edited course.

#include <cstdint>
#include <vector>

namespace trov::course {

/// A box filter weighted by alpha, so that transparent pixels do not tint their neighbours.
std::vector<std::uint32_t> resample(const std::vector<std::uint32_t>& pixels, std::uint32_t width,
                                    std::uint32_t height, std::uint32_t to_width,
                                    std::uint32_t to_height);

/// At most `colours` colours: a median cut over the histogram, refined by four rounds of
/// k-means.
std::vector<std::uint32_t> quantize(const std::vector<std::uint32_t>& pixels, std::size_t colours);

/// The index of the colour nearest to `pixel` by the squared difference of its channels; the
/// lowest index on a tie.
std::size_t nearest_colour(const std::vector<std::uint32_t>& palette, std::uint32_t pixel);

}  // namespace trov::course
