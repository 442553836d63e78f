#pragma once

#include <string_view>

#include "core/bytes/bytes.h"
#include "sample/video/bit_writer.h"

// Hand-made MPEG-2 video units for the decoder's edge cases: grey intra pictures and P pictures of
// skipped macroblocks, at any size.

namespace trov::test {

using sample::BitWriter;

Bytes start_code(std::uint8_t code, const Bytes& payload);
Bytes sequence_header(int width, int height, int frame_rate_code = 3);
Bytes sequence_extension(int width_extension = 0, int height_extension = 0);
Bytes group_of_pictures(bool closed = true);
/// type 1 = I, 2 = P, 3 = B.
Bytes picture_header(int type);
Bytes picture_coding_extension(int f_code = 1);
/// Every macroblock intra with flat blocks at `quantiser_code` and DC difference `dc_step` on the
/// first luma block of each macroblock.
Bytes grey_intra_slice(int row, int columns, int dc_step = 0);
/// The first and last macroblock predicted with `vector` (half pels), the rest skipped.
Bytes skipped_p_slice(int row, int columns, int vector_x = 0, int vector_y = 0);

/// Sequence header and extension, then one I picture.
Bytes grey_sequence(int width, int height);
Bytes skipped_p_picture(int width, int height, int vector_x = 0, int vector_y = 0);

}  // namespace trov::test
