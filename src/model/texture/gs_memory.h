#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/texture/gs_registers.h"

namespace trov {

/// A software image of the GS's 4 MiB of local memory, in the chip's swizzled arrangement.
/// A buffer is named by `bp` (its first 256-byte block) and `bw` (its width in 64 texels).
///
/// A new memory reads as zeros and is cheap: a block is cleared when it is first written.
/// There is no lock; const calls may run on several threads at once.
class GsMemory {
public:
    static constexpr std::uint32_t kBlockCount = 16384;
    static constexpr std::uint32_t kBlockBytes = 256;

    struct BlockSize {
        std::uint32_t width;
        std::uint32_t height;
    };

    GsMemory();

    /// Stores unpadded rows of texels at (0, 0) of the buffer. Throws FormatError.
    void upload(std::uint32_t bp, std::uint32_t bw, std::uint32_t psm, std::uint32_t width,
                std::uint32_t height, ByteSpan source);
    /// Throws FormatError for an unknown mode.
    void write_texel(std::uint32_t bp, std::uint32_t bw, std::uint32_t psm, std::uint32_t x,
                     std::uint32_t y, std::uint32_t value);

    /// Raw values, not colours. An unknown mode reads as zeros.
    std::uint32_t read_texel(std::uint32_t bp, std::uint32_t bw, std::uint32_t psm, std::uint32_t x,
                             std::uint32_t y) const;
    void read_texels(std::uint32_t bp, std::uint32_t bw, std::uint32_t psm, std::uint32_t x,
                     std::uint32_t y, std::uint32_t width, std::uint32_t height,
                     std::uint32_t* out) const;
    /// The raw values of a rectangle of a texture. Throws FormatError when that is oversized.
    std::vector<std::uint32_t> texels_of(const Tex0& tex0, std::uint32_t width,
                                         std::uint32_t height, std::uint32_t x = 0,
                                         std::uint32_t y = 0) const;
    /// The raw value of an entry of the palette at `cbp`, stored in mode `psm`.
    std::uint32_t clut_entry(std::uint32_t cbp, std::uint32_t psm, std::uint32_t entry) const;

    /// The index of the 32-bit word that holds a CT32 texel.
    static std::uint32_t word_of(std::uint32_t bp, std::uint32_t bw, std::uint32_t x,
                                 std::uint32_t y);
    /// The index of the word that holds an entry of the 32-bit palette at `cbp`.
    static std::uint32_t clut_word_of(std::uint32_t cbp, std::uint32_t entry);
    /// The block that holds a texel; kBlockCount for an unknown mode.
    static std::uint32_t block_of(std::uint32_t bp, std::uint32_t bw, std::uint32_t psm,
                                  std::uint32_t x, std::uint32_t y);
    /// The texels of one block; 8 x 8 for an unknown mode.
    static BlockSize block_size(std::uint32_t psm);
    /// The bytes of a block; zeros for one never written or out of range.
    const std::uint8_t* block(std::uint32_t index) const;

    /// The RGBA of one entry of a texture's palette.
    std::uint32_t clut_color(const Tex0& tex0, std::uint32_t index) const;
    /// A rectangle of a texture as RGBA, row by row. Throws FormatError when that is oversized.
    std::vector<std::uint32_t> decode_rgba(const Tex0& tex0, std::uint32_t width,
                                           std::uint32_t height, std::uint32_t x = 0,
                                           std::uint32_t y = 0) const;

private:
    std::uint8_t* writable_block(std::uint32_t index);

    std::unique_ptr<std::uint8_t[]> image_;
    std::vector<std::uint8_t> written_;
};

}  // namespace trov
