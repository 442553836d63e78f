#pragma once

// The values through which the console's graphics chip (GS) describes a texture.

#include <cstdint>

namespace trov {

/// Pixel storage modes.
constexpr std::uint32_t kPsmCt32 = 0;
constexpr std::uint32_t kPsmCt24 = 1;
constexpr std::uint32_t kPsmCt16 = 2;
constexpr std::uint32_t kPsmCt16s = 10;
constexpr std::uint32_t kPsmT8 = 19;
constexpr std::uint32_t kPsmT4 = 20;
constexpr std::uint32_t kPsmT8h = 27;   ///< An index in bits 24-31 of a word.
constexpr std::uint32_t kPsmT4hl = 36;  ///< An index in bits 24-27 of a word.
constexpr std::uint32_t kPsmT4hh = 44;  ///< An index in bits 28-31 of a word.

/// "CT32" and so on; "?" for an unknown code.
const char* psm_name(std::uint32_t psm);
/// The size of a texel in an upload; 0 for a mode that cannot be uploaded.
std::uint32_t psm_bits(std::uint32_t psm);
/// 256 or 16 for the indexed modes, else 0.
std::uint32_t palette_size(std::uint32_t psm);

constexpr bool is_16_bit(std::uint32_t psm) {
    return psm == kPsmCt16 || psm == kPsmCt16s;
}

/// The largest texture the GS can sample is 1024 texels a side.
constexpr std::uint32_t kMaxTextureLog2 = 10;

/// The TEX0 register.
struct Tex0 {
    std::uint32_t tbp0 = 0;  ///< Texture base, in blocks.
    std::uint32_t tbw = 0;   ///< Buffer width, in units of 64 texels.
    std::uint32_t psm = 0;
    std::uint32_t tw = 0;  ///< log2 of the width.
    std::uint32_t th = 0;
    bool tcc = false;       ///< The texels carry alpha.
    std::uint32_t tfx = 0;  ///< Texture function.
    std::uint32_t cbp = 0;  ///< Palette base, in blocks.
    std::uint32_t cpsm = 0;
    std::uint32_t csm = 0;  ///< Palette arrangement; only 0 (CSM1) is read.
    std::uint32_t csa = 0;  ///< First palette entry of a 4-bit texture, in units of 16.
    std::uint32_t cld = 0;  ///< Palette load control.

    static Tex0 decode(std::uint64_t value);
    std::uint64_t encode() const;

    std::uint32_t width() const { return 1u << tw; }
    std::uint32_t height() const { return 1u << th; }
    bool oversized() const { return tw > kMaxTextureLog2 || th > kMaxTextureLog2; }
    /// Throws FormatError for an oversized texture: the fields can ask for gigabytes.
    void require_decodable() const;
};

/// Wrap modes of the CLAMP register.
constexpr std::uint32_t kWrapRepeat = 0;
constexpr std::uint32_t kWrapClamp = 1;
constexpr std::uint32_t kWrapRegionClamp = 2;

/// The CLAMP register. The bounds are inclusive.
struct Clamp {
    std::uint32_t wms = 0;  ///< Horizontal wrap mode.
    std::uint32_t wmt = 0;  ///< Vertical wrap mode.
    std::uint32_t minu = 0;
    std::uint32_t maxu = 0;
    std::uint32_t minv = 0;
    std::uint32_t maxv = 0;

    static Clamp decode(std::uint64_t value);
    std::uint64_t encode() const;

    /// Whether the axis is clamped to a well-formed range within a texture of that size.
    bool limits_u(std::uint32_t width) const {
        return wms == kWrapRegionClamp && minu <= maxu && maxu < width;
    }
    bool limits_v(std::uint32_t height) const {
        return wmt == kWrapRegionClamp && minv <= maxv && maxv < height;
    }
};

/// The TEX1 register's bit for linear magnification.
constexpr std::uint64_t kTex1Bilinear = 0x20;

/// The TEX1 register's highest mip level.
constexpr std::uint32_t highest_mip_level(std::uint64_t tex1_reg) {
    return (tex1_reg >> 2) & 7;
}

/// Where a palette entry lies in the 16 x 16 picture that holds the palette.
void csm1_position(std::uint32_t index, std::uint32_t& x, std::uint32_t& y);
/// A stored 32-bit palette word as RGBA, on the alpha scale of animated palettes.
std::uint32_t clut_rgba(std::uint32_t word, std::uint32_t cpsm);
/// A 16-bit colour as RGBA, with `alpha` where its alpha bit is set.
std::uint32_t expand_ct16(std::uint32_t value, std::uint32_t alpha);
/// Indexed with a 32-bit CSM1 palette: the only kind whose palette can be animated.
bool indexed_ct32(const Tex0& tex0);

}  // namespace trov
