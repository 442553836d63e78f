#pragma once

#include <cstdint>

#include "core/bytes/bytes.h"

namespace trov {

/// A received GLB rewritten so that every picture in it is a PNG of ours, no side above
/// `max_side`: embedded PNGs are decoded and encoded anew, every other picture becomes white,
/// and the old picture bytes that no accessor reads are zeroed. Throws FormatError ("glTF: ..."
/// for the container, "PNG: ..." for a picture).
Bytes reencode_glb_images(ByteSpan bytes, std::uint32_t max_side);

}  // namespace trov
