#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/texture/gs_memory.h"
#include "model/texture/gs_registers.h"

namespace trov {

/// A texture set: transfers into GS memory, the registers through which each texture is read back,
/// and palette animations. Parse it, upload the same bytes into a fresh GsMemory, then decode.
/// Failures throw FormatError; a texture index out of range throws std::out_of_range.
struct Tex1 {
    struct Texture {
        Tex0 tex0;
        Clamp clamp;
        std::uint64_t tex1_reg = 0;
    };

    /// One transfer of the data at `offset` to (0, 0) of a buffer.
    struct Buffer {
        std::uint32_t offset = 0;
        std::uint32_t bp = 0;
        std::uint32_t bw = 0;
        std::uint32_t psm = 0;
        std::uint32_t width = 0;
        std::uint32_t height = 0;

        std::uint64_t size() const { return std::uint64_t{width} * height * psm_bits(psm) / 8; }
        /// The transfer's data within the set's bytes.
        ByteSpan data(ByteSpan set) const;
    };

    /// Rewrites a run of 32-bit palette words frame by frame.
    struct ClutAnimation {
        static constexpr std::uint16_t kLoop = 0;
        static constexpr std::uint16_t kBackAndForth = 1;
        static constexpr std::uint16_t kOnce = 2;

        struct Frame {
            std::uint32_t duration = 0;  ///< Float bits, in seconds; negative waits for the signal.
            std::uint32_t colors_offset = 0;
        };

        std::uint16_t signal = 0;
        std::uint16_t mode = kLoop;
        std::uint32_t entries = 0;
        std::uint32_t entry_offset = 0;  ///< Of the first animated word, within a CT32 transfer.
        std::vector<Frame> frames;
        std::vector<std::uint32_t> colors;  ///< `entries` words a frame, frame after frame.
    };

    struct Region {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        std::uint32_t width = 0;
        std::uint32_t height = 0;

        bool operator==(const Region&) const = default;
    };

    struct Image {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::vector<std::uint32_t> rgba;
    };

    std::vector<Texture> textures;
    std::vector<Buffer> buffers;
    std::vector<ClutAnimation> animations;

    static bool is_tex1(ByteSpan bytes);
    /// Malformed animations are no error: the set then has none.
    static Tex1 parse(ByteSpan bytes);

    void upload(ByteSpan bytes, GsMemory& memory) const;
    /// The whole texture, or its region-clamp rectangle.
    Region region(std::size_t index) const;
    /// Maps coordinates over the whole texture onto its region.
    std::pair<float, float> region_uv(std::size_t index, float u, float v) const;
    /// The picture of the texture's region.
    Image decode(const GsMemory& memory, std::size_t index) const;
};

/// The 16-byte-aligned offsets at which sets start within a file.
std::vector<std::size_t> find_tex1_sets(ByteSpan bytes);

namespace tex1 {

/// How many GS blocks, from block 0, a set occupies.
std::uint16_t set_blocks(ByteSpan bytes);

}  // namespace tex1
}  // namespace trov
