#pragma once

#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/scene/texture.h"

namespace trov {
class ClutTextures;
namespace texture_pack {
class Pack;
}
}  // namespace trov

namespace trov::zvm1 {

struct ComputedPaint;

/// Appends one texture per record of a Tex1 set, named `prefix` and its index, and returns where
/// in `out` the first one went. Callable from any thread. Throws FormatError, appending nothing.
///
/// - `paint`: the stock paint; 0, or one the set lacks, is the stored palettes.
/// - `clut`: receives the set's palette animations, when it has any.
/// - `use_pack`: takes replacements from the current texture pack.
/// - `computed`: a colour that the game never shipped, in place of `paint`.
/// - `livery`: pictures to paint over the textures, named by their templates' keys.
/// - `no_mips`: marks textures that have no mip levels of their own.
std::size_t decode_texture_set(ByteSpan data, std::vector<scene::Texture>& out,
                               const std::string& prefix, int paint = 0,
                               ClutTextures* clut = nullptr, bool use_pack = false,
                               const ComputedPaint* computed = nullptr,
                               const texture_pack::Pack* livery = nullptr, bool no_mips = false);

}  // namespace trov::zvm1
