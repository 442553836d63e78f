#pragma once

#include <cstdint>
#include <vector>

#include "video/mpeg/frame.h"

// Turns a picture of two stacked fields into two full pictures, one a field, with a
// motion-adaptive filter: temporal prediction from the neighbouring fields, checked against the
// lines above and below.

namespace trov::video {

/// Whether the picture has the layout the deinterlacer needs: a height that is a multiple of 4,
/// at least 8, and planes of exactly the sizes that the width and height give.
bool can_deinterlace(const Frame& frame);

/// `out` becomes width x 2 height: the picture built from the first field above the one built from
/// the second, with `two_fields` set. `previous` and `next` stand in for missing neighbours with
/// `current` when their size or layout differs. Call only when `can_deinterlace(current)`.
void deinterlace_fields(const Frame& previous, const Frame& current, const Frame& next, Frame& out);

void deinterlace_planes(const std::vector<std::uint8_t>& previous,
                        const std::vector<std::uint8_t>& current,
                        const std::vector<std::uint8_t>& next, int width, int height,
                        std::vector<std::uint8_t>& out);

/// One picture of 2 x `rows` rows from five fields: f2 the field being completed, f1 and f3 the
/// opposite fields before and after it, f0 and f4 fields of f2's parity a picture before and after.
/// `parity` 0 puts f2's lines on the even rows.
void deinterlace_plane(const std::uint8_t* f0, const std::uint8_t* f1, const std::uint8_t* f2,
                       const std::uint8_t* f3, const std::uint8_t* f4, int width, int rows,
                       int parity, std::uint8_t* out);

}  // namespace trov::video
