#pragma once

// The current texture pack for pictures that are not a model's: menus, fonts, the HUD, effects.
// Callable from any thread. Without a pack or a replacement the results are empty.

#include <optional>
#include <vector>

#include "model/texture/pack/pack.h"
#include "model/texture/pack/picture_edit.h"
#include "model/texture/tex1.h"

namespace trov::texture_pack {

/// The key of each texture of a set under a paint. Throws FormatError.
std::vector<std::uint64_t> keys_of_set(ByteSpan set, int paint = 0);

/// The replacement for a decoded picture.
Pack::Picture replacement(std::uint32_t width, std::uint32_t height, const std::uint32_t* texels);

/// The replacement for a texture of a set, cut to a region of it, or to its own. Asking for one
/// texture of a set after another decodes the set once. Throws FormatError for a malformed set.
std::optional<Image> replacement(ByteSpan set, std::size_t index, const Tex1::Region& region);
std::optional<Image> replacement(ByteSpan set, std::size_t index);

/// Swaps what `Tex1::decode` gave for its replacement, and says whether there was one.
bool replace_decoded(ByteSpan set, std::size_t index, Tex1::Image& image);

}  // namespace trov::texture_pack
