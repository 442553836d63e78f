/*
 * Tests the model of the PS2's video memory: where a texel of each pixel mode is stored, how
 * uploads fill it, and how colours and palettes are read back. The first case compares the storage
 * with addresses computed separately from block tables and bit formulas. The others write a few
 * texels and read them through another mode or through a palette, since modes share the same
 * words.
 */
#include "model/texture/gs_memory.h"

#include <gmock/gmock.h>

#include "tests/support/format_error_of.h"

namespace trov {
namespace {

using testing::ElementsAre;

// Block numbers within a page, by row and column of blocks, for pages 8 blocks wide and 4 high.
// The 32-bit and 8-bit modes use this table, with blocks of 8 by 8 and 16 by 16 texels.
constexpr int kBlocks32[4][8] = {{0, 1, 4, 5, 16, 17, 20, 21},
                                 {2, 3, 6, 7, 18, 19, 22, 23},
                                 {8, 9, 12, 13, 24, 25, 28, 29},
                                 {10, 11, 14, 15, 26, 27, 30, 31}};
constexpr int kBlocks16[8][4] = {{0, 2, 8, 10},    {1, 3, 9, 11},    {4, 6, 12, 14},
                                 {5, 7, 13, 15},   {16, 18, 24, 26}, {17, 19, 25, 27},
                                 {20, 22, 28, 30}, {21, 23, 29, 31}};

/// A texel's block and the first of its bits within that, written out as the hardware documents it.
std::pair<int, int> documented_address(std::uint32_t psm, int bw, int x, int y) {
    // The 8-bit and 4-bit modes exchange the halves of a row of four texels in places that depend
    // on y, which this bit selects.
    const int swap = ((x >> 2) ^ (y >> 1) ^ (y >> 2)) & 1;
    switch (psm) {
    case kPsmCt32:
        return {(x >> 6) * 32 + (y >> 5) * bw * 32 + kBlocks32[(y >> 3) & 3][(x >> 3) & 7],
                32 * ((y & 7) >> 1 << 4 | ((x >> 1) & 3) << 2 | (y & 1) << 1 | (x & 1))};
    case kPsmT8:
        // A page is 128 texels wide here but bw counts 64, so a row of pages holds bw * 16 blocks
        // and not bw * 32.
        return {(x >> 7) * 32 + (y >> 6) * bw * 16 + kBlocks32[(y >> 4) & 3][(x >> 4) & 7],
                8 * ((y & 15) >> 2 << 6 | swap << 5 | ((x >> 1) & 1) << 4 | (y & 1) << 3 |
                     (x & 1) << 2 | ((x >> 3) & 1) << 1 | ((y >> 1) & 1))};
    case kPsmT4:
        return {(x >> 7) * 32 + (y >> 7) * bw * 16 + kBlocks16[(y >> 4) & 7][(x >> 5) & 3],
                4 * ((y & 15) >> 2 << 7 | swap << 6 | ((x >> 1) & 1) << 5 | (y & 1) << 4 |
                     (x & 1) << 3 | ((x >> 3) & 3) << 1 | ((y >> 1) & 1))};
    default:
        return {(x >> 6) * 32 + (y >> 6) * bw * 32 + kBlocks16[(y >> 3) & 7][(x >> 4) & 3],
                16 * ((y & 7) >> 1 << 5 | ((x >> 1) & 3) << 3 | (y & 1) << 2 | (x & 1) << 1 |
                      ((x >> 3) & 1))};
    }
}

TEST(GsMemory, StoresEveryTexelAtItsDocumentedAddress) {
    // A 32-bit picture of this size takes 1024 blocks: 4 fit before the end of memory and 1020
    // continue from block 0.
    constexpr int kBase = 16380;  // so that most blocks wrap around
    for (const std::uint32_t psm : {kPsmCt32, kPsmCt16, kPsmCt16s, kPsmT8, kPsmT4}) {
        GsMemory memory;
        for (int texel = 0; texel < 256 * 256; ++texel) {
            const int x = texel % 256;
            const int y = texel / 256;
            const auto [block, bit] = documented_address(psm, 4, x, y);
            const auto is_set = [&] {
                return memory.block((kBase + block) % 16384)[bit / 8] >> (bit % 8) & 1;
            };
            const bool was_set = is_set();
            memory.write_texel(kBase, 4, psm, x, y, 1);
            // A bit already set means that an earlier texel was stored in the same place; one
            // still clear means that this texel went elsewhere.
            if (was_set || !is_set()) {
                FAIL() << psm_name(psm) << " at " << x << ", " << y;
            }
        }
    }
    // A block is 64 words. Texel (8, 0) starts block 1, at word 64, and (0, 8) starts block 2, at
    // word 128.
    EXPECT_EQ(GsMemory::word_of(0, 1, 8, 0), 64u);
    EXPECT_EQ(GsMemory::word_of(0, 1, 0, 8), 128u);
    EXPECT_EQ(GsMemory::block_of(0, 2, kPsmCt32, 64, 0), 32u);
    // Mode 5 has no layout; the answer is one past the last block, 16383.
    EXPECT_EQ(GsMemory::block_of(0, 2, 5, 0, 0), 16384u);
}

TEST(GsMemory, UploadsUnpaddedRowsAndSharesWordsBetweenModes) {
    GsMemory memory;
    // Six 4-bit texels fill three bytes without padding: the second row starts in the high half of
    // 0x43.
    memory.upload(0, 2, kPsmT4, 3, 2, Bytes{0x21, 0x43, 0x65});
    EXPECT_THAT(memory.texels_of({.tbw = 2, .psm = kPsmT4}, 3, 2), ElementsAre(1, 2, 3, 4, 5, 6));

    memory.write_texel(9, 1, kPsmT4hh, 0, 0, 0xA);
    memory.write_texel(9, 1, kPsmT4hl, 0, 0, 0xB);
    // A 24-bit upload must leave the top byte alone, where the two 4-bit modes have just stored
    // 0xA and 0xB.
    memory.upload(9, 1, kPsmCt24, 1, 1, Bytes{1, 2, 3});
    EXPECT_EQ(memory.read_texel(9, 1, kPsmCt32, 0, 0), 0xAB030201u);
    EXPECT_EQ(memory.read_texel(9, 1, kPsmT8h, 0, 0), 0xABu);

    EXPECT_EQ(test::format_error_of([&] { memory.upload(0, 1, kPsmT8h, 0, 0, {}); }),
              "unsupported upload PSM");
    // Three 4-bit texels need two bytes, as a half used byte counts whole.
    EXPECT_EQ(test::format_error_of([&] { memory.upload(0, 1, kPsmT4, 3, 1, Bytes{0}); }),
              "texture upload larger than source data");
}

TEST(GsMemory, DecodesColoursAndPalettes) {
    GsMemory memory;
    memory.write_texel(0, 1, kPsmCt32, 0, 0, 0x80112233);
    memory.write_texel(0, 1, kPsmCt32, 1, 0, 0x7F112233);
    // Alpha is doubled and capped, so 0x80 gives 0xFF and 0x7F gives 0xFE. The palette conversion
    // below scales by 255 / 128 instead and gives 0xFD.
    EXPECT_THAT(memory.decode_rgba({.tbw = 1, .tcc = true}, 3, 1),
                ElementsAre(0xFF112233, 0xFE112233, 0));
    // Without tcc the texture has no alpha of its own, so even an unwritten texel comes out
    // opaque.
    EXPECT_THAT(memory.decode_rgba({.tbw = 1}, 1, 1, 2, 0), ElementsAre(0xFF000000));
    EXPECT_EQ(clut_rgba(0x7F112233, kPsmCt32), 0xFD112233u);

    // Entry 49 is at (9, 2) of the table.
    memory.write_texel(8, 1, kPsmCt32, 9, 2, 0x40010203);
    memory.write_texel(16, 1, kPsmCt16, 9, 2, 0x801F);
    // An 8-bit texture ignores csa. A 4-bit one uses its low four bits, so 19 counts as 3 and
    // entry 1 becomes 3 * 16 + 1 = 49.
    EXPECT_EQ(memory.clut_color({.psm = kPsmT8, .cbp = 8, .csa = 5}, 49), 0x80010203u);
    EXPECT_EQ(memory.clut_color({.psm = kPsmT4, .cbp = 8, .csa = 19}, 1), 0x80010203u);
    EXPECT_EQ(memory.clut_color({.psm = kPsmT8, .cbp = 16, .cpsm = 2}, 49), 0xFF0000F8u);
}

}  // namespace
}  // namespace trov
