/*
 * Describes the storage modes through one table and converts the TEX0 and CLAMP registers to and
 * from structs. psm_name, psm_bits and palette_size look a code up in kModes, and an unknown one
 * falls back to "?" and zeros. decode and encode spell out their bit positions separately, so a
 * change to one has to be made in the other. The remaining functions place palette entries and
 * turn stored colours into RGBA.
 */
#include "model/texture/gs_registers.h"

#include "core/bytes/format_error.h"
#include "model/texture/console_colour.h"

namespace trov {
namespace {

struct Mode {
    std::uint32_t code;
    const char* name;
    std::uint32_t upload_bits;
    std::uint32_t palette_size;
};

constexpr Mode kModes[] = {
    {kPsmCt32, "CT32", 32, 0},   {kPsmCt24, "CT24", 24, 0}, {kPsmCt16, "CT16", 16, 0},
    {kPsmCt16s, "CT16S", 16, 0}, {kPsmT8, "T8", 8, 256},    {kPsmT4, "T4", 4, 16},
    {kPsmT8h, "T8H", 0, 256},    {kPsmT4hl, "T4HL", 0, 16}, {kPsmT4hh, "T4HH", 0, 16},
};

Mode mode_of(std::uint32_t psm) {
    for (const Mode& mode : kModes) {
        if (mode.code == psm) {
            return mode;
        }
    }
    return {psm, "?", 0, 0};
}

// The shift happens in 64 bits, before the cast, so a field may cross bit 32, as th does at bits
// 30 to 33. `bits` must stay below 32.
std::uint32_t field(std::uint64_t value, int first, int bits) {
    return static_cast<std::uint32_t>(value >> first) & ((1u << bits) - 1);
}

// Does not mask, so a value has to fit its field or it runs into the next one.
std::uint64_t at(std::uint64_t value, int first) {
    return value << first;
}

}  // namespace

const char* psm_name(std::uint32_t psm) {
    return mode_of(psm).name;
}

std::uint32_t psm_bits(std::uint32_t psm) {
    return mode_of(psm).upload_bits;
}

std::uint32_t palette_size(std::uint32_t psm) {
    return mode_of(psm).palette_size;
}

// The fields cover all 64 bits without gaps, so encode gives back the decoded value exactly.
Tex0 Tex0::decode(std::uint64_t value) {
    return {
        .tbp0 = field(value, 0, 14),
        .tbw = field(value, 14, 6),
        .psm = field(value, 20, 6),
        .tw = field(value, 26, 4),
        .th = field(value, 30, 4),
        .tcc = field(value, 34, 1) != 0,
        .tfx = field(value, 35, 2),
        .cbp = field(value, 37, 14),
        .cpsm = field(value, 51, 4),
        .csm = field(value, 55, 1),
        .csa = field(value, 56, 5),
        .cld = field(value, 61, 3),
    };
}

std::uint64_t Tex0::encode() const {
    return at(tbp0, 0) | at(tbw, 14) | at(psm, 20) | at(tw, 26) | at(th, 30) | at(tcc, 34) |
           at(tfx, 35) | at(cbp, 37) | at(cpsm, 51) | at(csm, 55) | at(csa, 56) | at(cld, 61);
}

void Tex0::require_decodable() const {
    if (oversized()) {
        throw FormatError("Tex1 texture larger than 1024 texels a side");
    }
}

// Bits 44 to 63 are not kept, so encode returns them as zeros.
Clamp Clamp::decode(std::uint64_t value) {
    return {
        .wms = field(value, 0, 2),
        .wmt = field(value, 2, 2),
        .minu = field(value, 4, 10),
        .maxu = field(value, 14, 10),
        .minv = field(value, 24, 10),
        .maxv = field(value, 34, 10),
    };
}

std::uint64_t Clamp::encode() const {
    return at(wms, 0) | at(wmt, 2) | at(minu, 4) | at(maxu, 14) | at(minv, 24) | at(maxv, 34);
}

void csm1_position(std::uint32_t index, std::uint32_t& x, std::uint32_t& y) {
    // Entries 8 to 15 lie below 0 to 7, and 16 to 23 to the right of 0 to 7. Entry 53 has low bits
    // 5, bit 4 set and bit 3 clear, so it lies at (13, 2).
    x = (index & 7) | ((index >> 1) & 8);
    y = ((index >> 3) & 1) | (index >> 5) << 1;
}

std::uint32_t clut_rgba(std::uint32_t word, std::uint32_t cpsm) {
    return with_alpha(word, cpsm == kPsmCt24 ? 255 : widen_rounded(rgba_alpha(word)));
}

std::uint32_t expand_ct16(std::uint32_t value, std::uint32_t alpha) {
    // Multiplying 5 bits by 8 makes the brightest channel 248, not 255.
    return pack_rgba(field(value, 0, 5) * 8, field(value, 5, 5) * 8, field(value, 10, 5) * 8,
                     field(value, 15, 1) * alpha);
}

bool indexed_ct32(const Tex0& tex0) {
    return palette_size(tex0.psm) != 0 && tex0.cpsm <= kPsmCt24 && tex0.csm == 0;
}

}  // namespace trov
