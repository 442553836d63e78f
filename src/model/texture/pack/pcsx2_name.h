#pragma once

// Folders made for the PCSX2 emulator name each picture after the GS memory that its texture
// occupies, and keep alpha on the console's scale.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/texture/tex1.h"

namespace trov::texture_pack {

struct Pcsx2Name {
    std::string name;     ///< Without extension; empty when the texture has none.
    Tex1::Region region;  ///< The rectangle that the name covers.
};

Pcsx2Name name_of(const Tex0& tex0, const Clamp& clamp, const GsMemory& memory);
/// `memory` holds the uploaded set. Empty for an index out of range.
Pcsx2Name pcsx2_name(const Tex1& set, const GsMemory& memory, std::size_t index);

/// A texture's palette entries as stored.
std::vector<std::uint32_t> raw_palette(const Tex0& tex0, const GsMemory& memory);
/// A rectangle's colours with alpha on the console's scale, row by row.
std::vector<std::uint32_t> pcsx2_pixels(const Tex0& tex0, const GsMemory& memory,
                                        const Tex1::Region& region);

/// The ways our decoders widen alpha: 0 doubles it, 1 rounds it to 0..255, 2 makes it opaque.
constexpr int kAlphaModes = 3;
std::uint32_t widen_pcsx2_alpha(std::uint32_t colour, int mode);
std::vector<std::uint32_t> widened_pcsx2_pixels(std::vector<std::uint32_t> colours, int mode);
/// The first mode that turns the raw colours into the decoded ones.
std::optional<int> alpha_mode_of(std::span<const std::uint32_t> raw,
                                 std::span<const std::uint32_t> decoded);

}  // namespace trov::texture_pack
