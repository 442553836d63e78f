#pragma once

// The console's geometry packets: VIF command streams whose UNPACK commands carry vertex data.
// No VIF register is emulated. Every fault is a FormatError.

#include <array>
#include <cstdint>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::ps2 {

struct VifUnpack {
    std::uint32_t vn = 0;    ///< Components per element, minus one.
    std::uint32_t vl = 0;    ///< 0, 1, 2: components of 32, 16, 8 bits; 3: packed 5-5-5-1.
    std::uint32_t num = 0;   ///< Elements, 1 to 256.
    std::uint32_t addr = 0;  ///< Where they go in the vector unit, in quadwords.
    bool usn = false;        ///< Components are unsigned.
    bool flg = false;        ///< `addr` is relative to the double buffer.
    bool mask = false;
    ByteSpan data;
};

struct VifCommand {
    std::uint32_t code = 0;
    ByteSpan payload;  ///< Points into the parsed stream.

    bool is_unpack() const { return (code & 0x60000000) == 0x60000000; }
    VifUnpack unpack() const;
};

/// Splits a stream into commands. Up to three stray bytes at its end are ignored.
std::vector<VifCommand> parse_vif(ByteSpan stream);

/// The payload size of an UNPACK, rounded up to whole words.
std::size_t vif_unpack_bytes(std::uint32_t vn, std::uint32_t vl, std::uint32_t num);
/// Components that the format lacks are 0.
std::vector<std::array<std::uint32_t, 4>> unpack_words(const VifUnpack& unpack);
/// 32-bit components are float bits; narrower ones convert by value, without scaling.
std::vector<std::array<float, 4>> unpack_floats(const VifUnpack& unpack);

struct GifTag {
    std::uint32_t nloop = 0;
    bool eop = false;
    bool pre = false;  ///< `prim` applies.
    std::uint32_t prim = 0;
    std::uint32_t flg = 0;
    std::uint32_t nreg = 0;
    std::uint64_t regs = 0;

    static GifTag decode(std::uint64_t lo, std::uint64_t hi);
    /// Fewer than 16 bytes read as if padded with zeros.
    static GifTag decode(ByteSpan bytes);
};

/// The GS PRIM register.
struct Prim {
    std::uint32_t type = 0;  ///< 3 is a triangle, 4 a strip, 5 a fan.
    bool iip = false;        ///< Gouraud shading.
    bool tme = false;        ///< Texture mapping.
    bool fge = false;        ///< Fog.
    bool abe = false;        ///< Alpha blending.
    bool aa1 = false;        ///< Antialiasing.
    bool fst = false;        ///< Integer texel coordinates.
    bool ctxt = false;       ///< Drawing context 2.
    bool fix = false;        ///< Fragment value control.

    static Prim decode(std::uint32_t value);
};

}  // namespace trov::ps2
