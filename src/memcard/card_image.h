#pragma once

#include <cstdint>
#include <vector>

#include "memcard/save_dir.h"

// An image of a whole 8 MiB memory card with the card's own file system. Images store each
// 512-byte page either with its 16 spare bytes (528 a page) or without them (512); both read
// alike, and this system writes the first form.

namespace trov::ps2 {

/// Every image that `make_card` writes is this long: 16,384 pages of 528 bytes.
inline constexpr std::size_t kCardImageSize = 16384 * 528;

/// No image this system reads is longer: a 64 MiB card with its spare bytes, the largest made.
inline constexpr std::size_t kLargestCardImage = 8 * kCardImageSize;

/// At least 8 MiB, the format's magic, and a length that fits its cluster count.
bool is_card_image(ByteSpan bytes);

/// Whether the bytes begin as a card image does, whatever their length.
bool has_card_magic(ByteSpan bytes);

/// Why the bytes are not a card image, in words naming what was expected and what was found;
/// empty when they are one.
std::string card_image_fault(ByteSpan bytes);

/// 528, 512, or 0 for bytes that are not a card image.
std::size_t card_page_stride(ByteSpan bytes);

/// Every save folder, in the order of the root directory. Throws FormatError "memory card: ...".
std::vector<McDir> read_card(ByteSpan bytes);

/// A freshly formatted card holding the folders. A time of 0 or less is now; folders without a
/// time take the card's. Throws FormatError when a name is bad or the saves do not fit.
Bytes make_card(const std::vector<McDir>& dirs, std::int64_t time);

}  // namespace trov::ps2
