/*
 * Checks that Tex1 sets survive writing, reading and decoding, and that bad input is refused with
 * an exact message. Two helpers build a Source by hand; write_tex1 turns it into bytes, which come
 * back as a Source, a parsed Tex1 or ClutTextures. Damage is done to the Source when the writer
 * must notice it, and to the finished bytes when the reader must. Texels and palettes are seeded
 * by how many the Source already holds, so the order of adding decides the values expected later.
 */
#include "model/texture/tex1.h"

#include <gmock/gmock.h>

#include <numeric>

#include "core/bytes/byte_writer.h"
#include "model/texture/clut_textures.h"
#include "model/texture/tex1_writer.h"
#include "tests/support/format_error_of.h"

namespace trov::tex1 {
namespace {

using test::format_error_of;
using testing::ElementsAre;

/// Adds a texture of varied texels, with palettes of its own.
Texture& add_texture(Source& source, std::uint32_t psm, std::uint32_t width, std::uint32_t height) {
    Texture& texture = source.textures.emplace_back();
    texture.psm = psm;
    texture.width = width;
    texture.height = height;
    texture.tex0_bits = kTex0Alpha;
    const std::uint64_t values = palette_size(psm) ? palette_size(psm) : 1ull << psm_bits(psm);
    for (std::uint32_t i = 0; i < width * height; ++i) {
        // The texture count shifts the seed, so two textures added in a row differ even at one
        // size.
        texture.texels.push_back((i + source.textures.size()) * 2654435761u % values);
    }
    for (std::uint32_t entry = 0; entry < palette_size(psm); entry += 16) {
        texture.palettes.push_back(source.palettes.size());
        auto& colours = source.palettes.emplace_back().colors;
        // The size already counts this palette, so the first runs from 0x80000010 to 0x8000001F,
        // with alpha 0x80, which is opaque on the GS.
        std::iota(colours.begin(), colours.end(), 0x80000000 + 16 * source.palettes.size());
    }
    return texture;
}

/// A 4-bit texture whose entries 3 to 5 fade between two frames.
Source animated_source() {
    Source source;
    add_texture(source, kPsmT4, 32, 16);
    constexpr std::uint32_t kOneSecond = 0x3F800000;
    // Both frames last a second (0x3F800000 is 1.0f); entry 3 goes from opaque black to
    // half-transparent red.
    source.animations.push_back(
        {1, 0, 0, {3, 4, 5}, {kOneSecond, kOneSecond}, {{0x80000000, 2, 3}, {0x400000FF, 5, 6}}});
    return source;
}

TEST(Tex1Writer, EveryModeSurvivesAWriteAndKeepsItsPlaceOnTheNext) {
    Source source;
    for (const std::uint32_t psm :
         {kPsmT4, kPsmCt32, kPsmT8, kPsmCt24, kPsmCt16, kPsmCt16s, kPsmT8h, kPsmT4hl, kPsmT4hh}) {
        add_texture(source, psm, psm == kPsmT8 ? 256 : 32, 16);
    }
    source.textures[0].mips = {std::vector(16u * 8, 7u), std::vector(8u * 4, 9u)};
    source.textures[0].tex1_reg = 2 << 2;

    const Bytes first = write_tex1(source);
    const Source read = source_of(first);
    ASSERT_EQ(read.textures.size(), source.textures.size());
    for (std::size_t i = 0; i < read.textures.size(); ++i) {
        EXPECT_EQ(read.textures[i].texels, source.textures[i].texels) << i;
        EXPECT_EQ(read.textures[i].mips, source.textures[i].mips) << i;
        EXPECT_EQ(read.textures[i].palettes, source.textures[i].palettes) << i;
    }
    for (std::size_t i = 0; i < source.palettes.size(); ++i) {
        EXPECT_EQ(read.palettes.at(i).colors, source.palettes[i].colors) << i;
    }
    // The 256x16 8-bit texture takes 4096 bytes against 2048 for 32x16 at 32 bits, so it leads
    // although it was added third.
    EXPECT_EQ(read.textures[2].placement->tbp0, 0u) << "the largest goes first";
    // source_of keeps the placements it read, so a second write must not lay the set out anew.
    EXPECT_EQ(write_tex1(read), first);
}

TEST(Tex1Writer, SharesEqualTexturesAndPacksSixteenPalettesToATable) {
    Source twins;
    // Equal textures share one upload: 64 x 64 x 4 bytes is 16384, or 64 blocks of 256.
    twins.textures.push_back(Texture(add_texture(twins, kPsmCt32, 64, 64)));
    EXPECT_EQ(set_blocks(write_tex1(twins)), 64);

    Source many;
    for (int i = 0; i < 17; ++i) {
        add_texture(many, kPsmT4, 8, 8);
    }
    const Tex1 set = Tex1::parse(write_tex1(many));
    // CSA counts steps of 16 colours in a 256-colour table, so sixteen palettes fill one and the
    // 17th opens the next at 0.
    EXPECT_EQ(set.textures[15].tex0.csa, 15u);
    EXPECT_EQ(set.textures[15].tex0.cbp, set.textures[0].tex0.cbp);
    EXPECT_EQ(set.textures[16].tex0.csa, 0u);
    EXPECT_NE(set.textures[16].tex0.cbp, set.textures[0].tex0.cbp);
}

TEST(Tex1Writer, GivesAnAnimatedPaletteATransferOfItsOwn) {
    Source source = animated_source();
    source.textures[0].placement = Placement{.tbp0 = 71, .tbw = 2, .cbp = 5};
    const Bytes bytes = write_tex1(source);
    const Tex1 set = Tex1::parse(bytes);
    std::vector<std::array<std::uint32_t, 3>> transfers;
    for (const Tex1::Buffer& buffer : set.buffers) {
        transfers.push_back({buffer.bp, buffer.width, buffer.height});
    }
    // The transfers cover blocks 0 to 71 without a gap, 8x8 being one block. Blocks 4 to 7 would
    // fit a single 16x16 transfer, but the palette in block 5 is rewritten by the animation and
    // stands alone.
    const decltype(transfers) expected = {{0, 16, 16}, {4, 8, 8},    {5, 8, 8},    {6, 16, 8},
                                          {8, 32, 16}, {16, 32, 32}, {32, 64, 32}, {64, 32, 16}};
    EXPECT_EQ(transfers, expected);
    EXPECT_EQ(set.animations.at(0).entry_offset, set.buffers[2].offset + 12);

    const Animation read = source_of(bytes).animations.at(0);
    EXPECT_EQ(read.entries, source.animations[0].entries);
    EXPECT_EQ(read.colors, source.animations[0].colors);
}

TEST(Tex1Writer, RefusesWhatItCannotStore) {
    const std::pair<void (*)(Source&), const char*> cases[] = {
        {[](Source& s) { add_texture(s, kPsmCt32, 3, 4); },
         "Tex1 texture: power-of-two sizes up to 1024"},
        {[](Source& s) { add_texture(s, kPsmT8, 4, 4).palettes.pop_back(); },
         "Tex1 texture: a 4-bit format takes 1 palette, an 8-bit one 16, the others none"},
        {[](Source& s) { s.textures[0].cpsm = 2; },
         "Tex1 texture: its palettes stored as its CLUT format reads them"},
        {[](Source& s) { add_texture(s, 5, 4, 4); }, "Tex1: the textures do not fit GS memory"},
        {[](Source& s) { add_texture(s, kPsmCt32, 1024, 1024); },
         "Tex1: the textures do not fit GS memory"},
        {[](Source& s) {
             add_texture(s, kPsmT8, 4, 4);
             // This texture owns palettes 17 to 32; pointing its first at 1 shares one of sixteen
             // with the texture before.
             add_texture(s, kPsmT8, 4, 4).palettes[0] = 1;
         },
         "Tex1: 8-bit textures share some of their palettes, not all"},
        {[](Source& s) {
             s.animations[0].entries = {5, 4, 3};
         },
         "Tex1 CLUT animation: entries not consecutive in the upload"},
    };
    for (const auto& [spoil, message] : cases) {
        Source source = animated_source();
        spoil(source);
        EXPECT_EQ(format_error_of([&] { write_tex1(source); }), message);
    }
}

TEST(Tex1, DecodesTheClampRegionOfASetFoundInAFile) {
    Source source;
    add_texture(source, kPsmCt24, 64, 64).clamp_reg = Clamp{2, 0, 16, 47}.encode();
    ByteWriter file;
    file.fixed_string("Tex1", 48);  // a stray magic
    file.bytes(write_tex1(source));
    EXPECT_THAT(find_tex1_sets(file.data()), ElementsAre(48));

    const ByteSpan bytes = slice(file.data(), 48);
    const Tex1 set = Tex1::parse(bytes);
    GsMemory memory;
    set.upload(bytes, memory);
    const Tex1::Image image = set.decode(memory, 0);
    EXPECT_EQ(image.width, 32u);
    // Pixel 32 opens the second row of the region, which is 47 - 16 + 1 = 32 wide, so it is row 1,
    // column 16 of the source. 24-bit texels have no alpha and become opaque.
    EXPECT_EQ(image.rgba.at(32), source.textures[0].texels[64 + 16] | 0xFF000000);
    EXPECT_EQ(set.region_uv(0, 0.25f, 0.5f), std::pair(0.0f, 0.5f));
    EXPECT_EQ(format_error_of([&] { Tex1::parse(bytes.first(100)); }), "Tex1 truncated");
}

TEST(Tex1, DamagedSetsCannotAskForGigabytes) {
    const Bytes sound = write_tex1(animated_source());
    const char* too_large = "Tex1 texture larger than 1024 texels a side";

    Bytes huge = sound;
    // Sizes are exponents: 15 means 32768 a side, or 4 GiB of RGBA. Parsing lets it pass; the
    // limit acts when texels are asked for.
    store_le<std::uint64_t>(huge, 48, read_u64(huge, 48) | Tex0{.tw = 15, .th = 15}.encode());
    const Tex1 set = Tex1::parse(huge);
    EXPECT_EQ(format_error_of([&] { set.decode(GsMemory(), 0); }), too_large);
    EXPECT_EQ(format_error_of([&] { source_of(huge); }), too_large);
    EXPECT_EQ(format_error_of([&] { ClutTextures(huge, false); }), too_large);

    Bytes wide = sound;
    store_le<std::uint32_t>(wide, read_u32(wide, 28) + 8, 0xFFFFFFFF);
    EXPECT_EQ(format_error_of([&] { ClutTextures(wide, false); }), "Tex1 buffer out of range");

    // 65,535 frames that all show the same 2,000 colours.
    Bytes repeated = sound;
    const std::uint32_t animation = read_u32(sound, read_u32(sound, 36) + 4);
    // Eight zero bytes a frame make the frames alike. 65,535 x 2,000 x 4 bytes would unpack to
    // about 524 MB from 524 KB.
    repeated.resize(sound.size() + 65535 * 8);
    store_le<std::uint32_t>(repeated, 12, repeated.size());
    store_le<std::uint32_t>(repeated, animation + 4, 65535u << 16 | 2000);
    store_le<std::uint32_t>(repeated, animation + 12, sound.size());
    EXPECT_EQ(format_error_of([&] { Tex1::parse(repeated); }), "Tex1 set too large");

    // Little-endian order puts the frame count at +6, so this leaves the animation without frames.
    store_le<std::uint16_t>(repeated, animation + 6, 0);
    EXPECT_TRUE(Tex1::parse(repeated).animations.empty()) << "a bad animation is no error";
}

TEST(ClutTextures, RerendersATextureWhenItsColoursChange) {
    Source source = animated_source();
    std::ranges::fill(source.textures[0].texels, 0);
    source.textures[0].texels[1] = 3;
    add_texture(source, kPsmT4, 8, 8);
    ClutTextures textures(write_tex1(source), false);
    EXPECT_THAT(textures.records(), ElementsAre(0));
    // The palette holds 0x80000013 at entry 3, so black shows that the first frame is already
    // applied.
    EXPECT_EQ(textures.rgba(0)->at(1), 0xFF000000u);
    EXPECT_EQ(textures.min_alpha(0), 128u);
    EXPECT_THAT(textures.refresh(), ElementsAre());

    textures.player.update(0.75f, -1);
    EXPECT_THAT(textures.refresh(), ElementsAre(0));
    // At 0.75 of the fade red is 191 (0xBF) and alpha 80 on its way from 128 to 64; 80 of 128
    // scales to 159 (0x9F).
    EXPECT_EQ(textures.rgba(0)->at(1), 0x9F0000BFu);
    EXPECT_EQ(textures.rgba(0)->at(0), 0xFF000010u) << "a fixed entry";
}

}  // namespace
}  // namespace trov::tex1
