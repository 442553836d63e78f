#pragma once

#include <array>
#include <cstdint>

namespace trov::video {

using Block = std::array<std::int16_t, 64>;

/// The inverse DCT of an 8x8 block of coefficients in raster order, in place: the accurate 13-bit
/// integer algorithm (Loeffler, Ligtenberg and Moschytz), rows then columns. Sums wrap as unsigned
/// 32-bit values, so hostile coefficients give garbage rather than undefined behaviour; outputs
/// keep their low 16 bits and are not clamped.
void idct_8x8(Block& block);

/// The direct double-precision transform, for judging `idct_8x8`; not used in decoding.
void idct_8x8_reference(const Block& in, std::array<double, 64>& out);

}  // namespace trov::video
