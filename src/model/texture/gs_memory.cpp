/*
 * Maps texel coordinates to bytes of simulated GS memory and moves texels in and out of it.
 * Compile-time tables give a coordinate's share of the block number and of the unit index; Row
 * combines the shares for one line, and load and store turn the unit into bytes for the storage
 * mode. Writes go through writable_block, which clears a block on first use, and reads go through
 * block, which hands out zeros for blocks not yet written. Decoding fetches raw texels first and
 * then colours them, through the palette for indexed modes.
 */
#include "model/texture/gs_memory.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/bytes/format_error.h"
#include "model/texture/console_colour.h"

namespace trov {
namespace {

constexpr std::uint32_t kPageBlocks = 32;
constexpr std::uint32_t kPageSideLimit = 128;

/// What one coordinate contributes to an address within a page. Blocks of the two axes add up;
/// units combine by exclusive or, which also gives the column swap of the indexed modes.
struct AxisStep {
    std::uint16_t block;
    std::uint16_t unit;
};

// The page layout that a group of storage modes shares. The tables have room for the longest page
// side, 128 texels; Row masks a coordinate with the page size, so entries past a shorter side go
// unread.
struct Arrangement {
    std::uint32_t page_width_log2;
    std::uint32_t page_height_log2;
    GsMemory::BlockSize block;
    std::array<AxisStep, kPageSideLimit> x;
    std::array<AxisStep, kPageSideLimit> y;
};

/// For each bit of a coordinate within a block, the bits of the unit's index that it flips.
using UnitBits = std::array<std::uint16_t, 5>;
/// For each bit of a block's column or row within a page, its weight in the block's number.
using BlockBits = std::array<std::uint16_t, 3>;

// A page is 8 blocks along one axis and 4 along the other, and the two sets of weights do not
// overlap, so their sums number the blocks 0 to 31. Column 5 of a CT32 page gives 1 + 16 and row 3
// gives 2 + 8, which is block 27.
constexpr BlockBits kLongAxis = {1, 4, 16};
constexpr BlockBits kShortAxis = {2, 8, 0};

template <std::size_t N>
constexpr std::uint16_t spread(std::uint32_t value, const std::array<std::uint16_t, N>& bits) {
    std::uint16_t result = 0;
    for (std::size_t bit = 0; bit < N; ++bit) {
        if ((value >> bit) & 1) {
            result ^= bits[bit];
        }
    }
    return result;
}

constexpr std::array<AxisStep, kPageSideLimit> axis(std::uint32_t block_side,
                                                    const BlockBits& block_bits,
                                                    const UnitBits& unit_bits) {
    std::array<AxisStep, kPageSideLimit> steps{};
    for (std::uint32_t i = 0; i < kPageSideLimit; ++i) {
        steps[i] = {spread(i / block_side, block_bits), spread(i % block_side, unit_bits)};
    }
    return steps;
}

constexpr Arrangement kWords = {
    6, 5, {8, 8}, axis(8, kLongAxis, {1, 4, 8}), axis(8, kShortAxis, {2, 16, 32})};
constexpr Arrangement kHalfwords = {
    6, 6, {16, 8}, axis(16, kShortAxis, {2, 8, 16, 1}), axis(8, kLongAxis, {4, 32, 64})};
// Bits that appear in both axes can cancel out. For texel (4, 2), x gives 32 and y gives 1 | 32 =
// 33, so the unit is 32 ^ 33 = 1; adding would give 65.
constexpr Arrangement kBytes = {7,
                                6,
                                {16, 16},
                                axis(16, kLongAxis, {4, 16, 32, 2}),
                                axis(16, kShortAxis, {8, 1 | 32, 64 | 32, 128})};
constexpr Arrangement kNibbles = {7,
                                  7,
                                  {32, 16},
                                  axis(32, kShortAxis, {8, 32, 64, 2, 4}),
                                  axis(16, kLongAxis, {16, 1 | 64, 128 | 64, 256})};

const Arrangement* arrangement_of(std::uint32_t psm) {
    switch (psm) {
    // These modes keep their texels in 32-bit words, T8H, T4HL and T4HH in the top byte, so they
    // share one layout.
    case kPsmCt32:
    case kPsmCt24:
    case kPsmT8h:
    case kPsmT4hl:
    case kPsmT4hh:
        return &kWords;
    case kPsmCt16:
    case kPsmCt16s:
        return &kHalfwords;
    case kPsmT8:
        return &kBytes;
    case kPsmT4:
        return &kNibbles;
    default:
        return nullptr;
    }
}

struct Address {
    std::uint32_t block;
    std::uint32_t unit;
};

/// The addresses along one row of a buffer.
class Row {
public:
    Row(const Arrangement& layout, std::uint32_t bp, std::uint32_t bw, std::uint32_t y)
        : layout_(layout) {
        const AxisStep step = layout.y[y & ((1u << layout.page_height_log2) - 1)];
        // bw counts 64 texels, so a page 64 wide adds 32 blocks per unit of bw and a page 128 wide
        // adds 16. With bw = 10, a CT32 buffer has 320 blocks in one row of pages.
        const std::uint32_t page_row_blocks = bw * (kPageBlocks * 64 >> layout.page_width_log2);
        start_ = {bp + (y >> layout.page_height_log2) * page_row_blocks + step.block, step.unit};
    }

    Address at(std::uint32_t x) const {
        const AxisStep step = layout_.x[x & ((1u << layout_.page_width_log2) - 1)];
        const std::uint32_t page = (x >> layout_.page_width_log2) * kPageBlocks;
        // Addresses past the last block wrap to block 0, which also keeps the index within what
        // writable_block accepts.
        return {(start_.block + page + step.block) % GsMemory::kBlockCount,
                start_.unit ^ step.unit};
    }

private:
    const Arrangement& layout_;
    Address start_;
};

std::uint32_t nibble(std::uint8_t byte, bool high) {
    return high ? byte >> 4 : byte & 15;
}

void set_nibble(std::uint8_t& byte, bool high, std::uint32_t value) {
    byte = high ? (byte & 0x0F) | (value & 15) << 4 : (byte & 0xF0) | (value & 15);
}

template <std::size_t Size>
std::uint32_t load_bytes(const std::uint8_t* bytes) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, Size);
    return value;
}

/// The value of a unit of a block.
inline std::uint32_t load(const std::uint8_t* block, std::size_t unit, std::uint32_t psm) {
    switch (psm) {
    case kPsmCt16:
    case kPsmCt16s:
        return load_bytes<2>(block + 2 * unit);
    case kPsmT8:
        return block[unit];
    case kPsmT4:
        return nibble(block[unit / 2], unit & 1);
    case kPsmT8h:
        return block[4 * unit + 3];
    case kPsmT4hl:
    case kPsmT4hh:
        return nibble(block[4 * unit + 3], psm == kPsmT4hh);
    // CT24 also lands here and brings along the top byte of the word, which direct_colour later
    // replaces with 255.
    default:
        return load_bytes<4>(block + 4 * unit);
    }
}

inline void store(std::uint8_t* block, std::size_t unit, std::uint32_t psm, std::uint32_t value) {
    switch (psm) {
    // Three bytes, so that the top byte survives: a T8H, T4HL or T4HH texture may live in the same
    // words.
    case kPsmCt24:
        std::memcpy(block + 4 * unit, &value, 3);
        break;
    case kPsmCt16:
    case kPsmCt16s:
        std::memcpy(block + 2 * unit, &value, 2);
        break;
    case kPsmT8:
        block[unit] = static_cast<std::uint8_t>(value);
        break;
    case kPsmT4:
        set_nibble(block[unit / 2], unit & 1, value);
        break;
    case kPsmT8h:
        block[4 * unit + 3] = static_cast<std::uint8_t>(value);
        break;
    case kPsmT4hl:
    case kPsmT4hh:
        set_nibble(block[4 * unit + 3], psm == kPsmT4hh, value);
        break;
    default:
        std::memcpy(block + 4 * unit, &value, 4);
    }
}

/// Texel `index` of an upload's data, which is packed like a block but for CT24.
std::uint32_t source_texel(const std::uint8_t* source, std::size_t index, std::uint32_t psm) {
    return psm == kPsmCt24 ? load_bytes<3>(source + 3 * index) : load(source, index, psm);
}

std::uint32_t direct_colour(std::uint32_t texel, std::uint32_t psm) {
    if (is_16_bit(psm)) {
        return expand_ct16(texel, 255);
    }
    return with_alpha(texel, psm == kPsmCt24 ? 255 : widen_doubled(rgba_alpha(texel)));
}

}  // namespace

GsMemory::GsMemory()
    : image_(std::make_unique_for_overwrite<std::uint8_t[]>(kBlockCount * kBlockBytes)),
      written_(kBlockCount) {}

void GsMemory::upload(std::uint32_t bp, std::uint32_t bw, std::uint32_t psm, std::uint32_t width,
                      std::uint32_t height, ByteSpan source) {
    const std::uint32_t bits = psm_bits(psm);
    // Also refuses T8H, T4HL and T4HH, which write_texel accepts. The modes that pass have an
    // arrangement, so the dereference in the loop needs no test of its own.
    if (bits == 0) {
        throw FormatError("unsupported upload PSM");
    }
    // Checked before the first store, so a refused upload changes nothing, and in 64 bits, so
    // width * height cannot overflow. For T4, 3 x 3 texels need 5 bytes: 5 * 8 / 4 = 10 covers 9,
    // while 4 bytes give 8 and throw.
    if (std::uint64_t{width} * height > std::uint64_t{source.size()} * 8 / bits) {
        throw FormatError("texture upload larger than source data");
    }
    std::size_t index = 0;
    // A width of 0 passes the size check with any height, so the extra condition spares up to four
    // billion empty rows.
    for (std::uint32_t y = 0; y < height && width != 0; ++y) {
        const Row row(*arrangement_of(psm), bp, bw, y);
        for (std::uint32_t x = 0; x < width; ++x) {
            const Address address = row.at(x);
            // index runs on across rows, so a T4 row of odd width can end in the middle of a byte
            // and the next one starts there.
            const std::uint32_t value = source_texel(source.data(), index++, psm);
            store(writable_block(address.block), address.unit, psm, value);
        }
    }
}

void GsMemory::write_texel(std::uint32_t bp, std::uint32_t bw, std::uint32_t psm, std::uint32_t x,
                           std::uint32_t y, std::uint32_t value) {
    const Arrangement* layout = arrangement_of(psm);
    if (!layout) {
        throw FormatError("unsupported texel PSM");
    }
    const Address address = Row(*layout, bp, bw, y).at(x);
    store(writable_block(address.block), address.unit, psm, value);
}

std::uint32_t GsMemory::read_texel(std::uint32_t bp, std::uint32_t bw, std::uint32_t psm,
                                   std::uint32_t x, std::uint32_t y) const {
    std::uint32_t value = 0;
    read_texels(bp, bw, psm, x, y, 1, 1, &value);
    return value;
}

void GsMemory::read_texels(std::uint32_t bp, std::uint32_t bw, std::uint32_t psm, std::uint32_t x,
                           std::uint32_t y, std::uint32_t width, std::uint32_t height,
                           std::uint32_t* out) const {
    const Arrangement* layout = arrangement_of(psm);
    if (!layout) {
        std::fill_n(out, std::size_t{width} * height, 0);
        return;
    }
    for (std::uint32_t line = 0; line < height; ++line) {
        const Row row(*layout, bp, bw, y + line);
        for (std::uint32_t column = 0; column < width; ++column) {
            const Address address = row.at(x + column);
            *out++ = load(block(address.block), address.unit, psm);
        }
    }
}

std::vector<std::uint32_t> GsMemory::texels_of(const Tex0& tex0, std::uint32_t width,
                                               std::uint32_t height, std::uint32_t x,
                                               std::uint32_t y) const {
    tex0.require_decodable();
    std::vector<std::uint32_t> texels(std::size_t{width} * height);
    read_texels(tex0.tbp0, tex0.tbw, tex0.psm, x, y, width, height, texels.data());
    return texels;
}

std::uint32_t GsMemory::clut_entry(std::uint32_t cbp, std::uint32_t psm,
                                   std::uint32_t entry) const {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    csm1_position(entry, x, y);
    return read_texel(cbp, 1, psm, x, y);
}

std::uint32_t GsMemory::word_of(std::uint32_t bp, std::uint32_t bw, std::uint32_t x,
                                std::uint32_t y) {
    const Address address = Row(kWords, bp, bw, y).at(x);
    // A block has 64 words, so unit 7 of block 2 is word 135.
    return address.block * (kBlockBytes / 4) + address.unit;
}

std::uint32_t GsMemory::clut_word_of(std::uint32_t cbp, std::uint32_t entry) {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    csm1_position(entry, x, y);
    return word_of(cbp, 1, x, y);
}

std::uint32_t GsMemory::block_of(std::uint32_t bp, std::uint32_t bw, std::uint32_t psm,
                                 std::uint32_t x, std::uint32_t y) {
    const Arrangement* layout = arrangement_of(psm);
    return layout ? Row(*layout, bp, bw, y).at(x).block : kBlockCount;
}

GsMemory::BlockSize GsMemory::block_size(std::uint32_t psm) {
    const Arrangement* layout = arrangement_of(psm);
    return layout ? layout->block : kWords.block;
}

// The pointer covers kBlockBytes bytes. One taken before the block's first write points at the
// shared zeros and does not see later writes, so it has to be fetched again after writing.
const std::uint8_t* GsMemory::block(std::uint32_t index) const {
    static constexpr std::uint8_t kZeros[kBlockBytes] = {};
    return index < kBlockCount && written_[index] ? &image_[index * kBlockBytes] : kZeros;
}

std::uint8_t* GsMemory::writable_block(std::uint32_t index) {
    std::uint8_t* bytes = &image_[index * kBlockBytes];
    // A store may touch just part of the block, so the rest has to be zero first. The index must
    // be below kBlockCount, which Row::at ensures.
    if (!written_[index]) {
        std::memset(bytes, 0, kBlockBytes);
        written_[index] = 1;
    }
    return bytes;
}

std::uint32_t GsMemory::clut_color(const Tex0& tex0, std::uint32_t index) const {
    // A 16-colour texture sees a window of 16 entries: csa 3 and index 5 give entry 53. For 256
    // colours csa is not used.
    if (palette_size(tex0.psm) == 16) {
        index = (tex0.csa & 15) * 16 + (index & 15);
    }
    const std::uint32_t psm = tex0.cpsm <= kPsmCt24 ? kPsmCt32 : kPsmCt16;
    return direct_colour(clut_entry(tex0.cbp, psm, index), psm);
}

std::vector<std::uint32_t> GsMemory::decode_rgba(const Tex0& tex0, std::uint32_t width,
                                                 std::uint32_t height, std::uint32_t x,
                                                 std::uint32_t y) const {
    std::vector<std::uint32_t> texels = texels_of(tex0, width, height, x, y);
    // Without tcc the stored alpha does not count, so the mask is or-ed in and makes the texels
    // opaque.
    const std::uint32_t force = tex0.tcc ? 0 : kAlphaMask;
    const std::uint32_t entries = palette_size(tex0.psm);
    // Palette colours are worked out once per call rather than per texel. The mask with 255 below
    // keeps an index inside the 256 slots.
    std::array<std::uint32_t, 256> palette{};
    for (std::uint32_t entry = 0; entry < entries; ++entry) {
        palette[entry] = clut_color(tex0, entry);
    }
    for (std::uint32_t& texel : texels) {
        texel = (entries != 0 ? palette[texel & 255] : direct_colour(texel, tex0.psm)) | force;
    }
    return texels;
}

}  // namespace trov
