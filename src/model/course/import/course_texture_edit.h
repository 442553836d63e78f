#pragma once

// The texture sets of an edited course: pictures that changed are scaled to a size the GS takes,
// brought to their texture's own pixel mode (palettes computed afresh) and the set written anew.

#include <cstdint>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/scene/scene.h"
#include "model/texture/tex1_source.h"

namespace trov::course {

/// The set with the model's pictures named "set<number>_<i>" in place of its own; a copy of the
/// input when nothing changed or it is not a Tex1 set. Throws FormatError.
Bytes edit_texture_set(ByteSpan set, std::uint32_t number, const scene::Model& model);

/// Replaces a texture's pixels by `pixels` (`width` x `height`) at `to_width` x `to_height`,
/// appending the palettes it needs to `source`.
void encode_texture(tex1::Texture& texture, tex1::Source& source,
                    const std::vector<std::uint32_t>& pixels, std::uint32_t width,
                    std::uint32_t height, std::uint32_t to_width, std::uint32_t to_height);

/// The largest power of two not above `length`, from 1 to 1024.
std::uint32_t ps2_side(std::uint32_t length);

/// The GS alpha (0..128) whose displayed value is nearest to an 8-bit alpha.
std::uint8_t gs_alpha(std::uint8_t alpha);

}  // namespace trov::course
