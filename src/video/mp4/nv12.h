#pragma once

#include <cstdint>
#include <span>

namespace trov::video {

/// BT.709 limited-range NV12 of an RGBA picture of even width: the luma rows, then ceil(h / 2)
/// chroma rows of U, V pairs, each pair for a 2 x 2 block (the last row or column stands in for a
/// neighbour beyond the edge). `out` holds width x height + width x ceil(height / 2) bytes.
void rgba_to_nv12(std::uint32_t width, std::uint32_t height, std::span<const std::uint32_t> rgba,
                  std::span<std::uint8_t> out);

}  // namespace trov::video
