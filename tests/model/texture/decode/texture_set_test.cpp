/*
 * Decodes small texture sets, built in memory, into scene textures and checks what paints,
 * liveries, replacement pictures and clamp regions do to the texels. Most cases share one car set,
 * whose first texture has two stock paints and whose second is animated. Replacements are found
 * through the current pack, which a temporary pack folder sets and clears, while a livery pack is
 * handed to the decoder. The last case feeds hand-made bytes to the paint variant reader.
 */
#include "model/texture/decode/texture_set.h"

#include <gmock/gmock.h>

#include "model/texture/clut_textures.h"
#include "model/texture/decode/livery.h"
#include "model/texture/decode/paint.h"
#include "model/texture/decode/replacement.h"
#include "sample/kit/texture_set.h"
#include "tests/model/texture/pack/pack_folder.h"
#include "tests/support/format_error_of.h"

namespace trov::zvm1 {
namespace {

using sample::Picture;
using sample::rgb;
using testing::ElementsAre;

constexpr std::uint32_t kTrim = rgb(0x202020);
constexpr std::uint32_t kRed = rgb(0xC80000);
constexpr std::uint32_t kBlue = rgb(0x0000C8);

/// Trim, the body colour, and that in shadow, twice.
Picture panel(std::uint32_t body) {
    Picture picture(4, 1);
    picture.pixels = {kTrim, body, sample::shade(body, 0.5f), sample::shade(body, 0.5f)};
    return picture;
}

/// Texture 0 is painted red or blue, and texture 1 blinks.
Bytes car_set() {
    sample::TextureSet set;
    set.add_painted({panel(kRed), panel(kBlue)}, {.clamp_u = true, .nearest = true});
    set.add_animated({Picture(2, 2, kTrim), Picture(2, 2, kRed)}, {{1, 1}}, {.mips = 1});
    return set.write();
}

scene::Texture body_of(int paint, const ComputedPaint* computed = nullptr,
                       const texture_pack::Pack* livery = nullptr) {
    std::vector<scene::Texture> textures;
    // The replacement flag is off here, so the pack given as livery is the only one that can
    // change the result.
    decode_texture_set(car_set(), textures, "", paint, nullptr, false, computed, livery);
    return textures.at(0);
}

TEST(TextureSet, AppendsNamedTexturesWithTheirSamplingAndAnimations) {
    std::vector<scene::Texture> out(5);
    ClutTextures clut;
    // The return value is the index of the first texture added, 5, while the names count from 0
    // within the set.
    EXPECT_EQ(decode_texture_set(car_set(), out, "car", 0, &clut, true, nullptr, nullptr, true),
              5u);
    ASSERT_EQ(out.size(), 7u);
    const auto sampling = [](const scene::Texture& t) {
        return std::tuple(t.name, t.clamp_u, t.clamp_v, t.nearest, t.no_mips);
    };
    EXPECT_EQ(sampling(out[5]), std::tuple("car0", true, false, true, true));
    EXPECT_EQ(sampling(out[6]), std::tuple("car1", false, false, false, false));
    EXPECT_THAT(clut.records(), ElementsAre(1));
}

TEST(TextureSet, SelectsStockPaintsAndComputesOthers) {
    EXPECT_EQ(body_of(0).texels.pixels(), panel(kRed).pixels);
    EXPECT_EQ(body_of(1).texels.pixels(), panel(kBlue).pixels);
    // There is no paint 2, so the first stock paint is used.
    EXPECT_EQ(body_of(2).texels.pixels(), panel(kRed).pixels);

    ComputedPaint green{rgb(0x00B400), 1, {kRed, kBlue}};
    const std::vector<std::uint32_t> texels = body_of(0, &green).texels.pixels();
    // Trim is alike in both stock paints and stays. The body turns green, and its half shadow
    // halves the green too: 0xB4 becomes 0x5A.
    EXPECT_THAT(texels, ElementsAre(kTrim, rgb(0x00B400), rgb(0x005A00), rgb(0x005A00)));
    green.references.pop_back();
    // One reference no longer matches the two paints of the set, so nothing is computed. The
    // result is stock paint 1, named by the second field, and not the 0 passed as the argument.
    EXPECT_EQ(body_of(0, &green).texels.pixels(), panel(kBlue).pixels) << "not this car's paints";
}

TEST(TextureSet, PaintsALiveryWhereItDiffersFromItsTemplate) {
    Picture livery(8, 2);
    for (std::uint32_t i = 0; i < 16; ++i) {
        // Doubles the panel in both directions: i = 13 is column 5, which shows panel texel 2.
        livery.pixels[i] = panel(kBlue).at(i % 8 / 2, 0);
    }
    livery.at(0, 0) = rgb(0xFFFFFF);
    livery.at(1, 0) = rgb(0x2C2020);  // 12 levels away: half covered
    test::PackFolder folder;
    folder.add(test::key_of(panel(kBlue)), test::png_of(livery));
    const auto pack = texture_pack::current_pack();

    const scene::Texture painted = body_of(1, nullptr, pack.get());
    EXPECT_EQ(std::pair(painted.width, painted.nearest), std::pair(8u, false));
    // The second texel is mixed half and half: red 0x20 and 0x2C meet at 0x26, and its mask is
    // 128. The third equals the template, so the paint shows through and its mask is 0.
    EXPECT_THAT(std::span(painted.texels.pixels()).first(3),
                ElementsAre(rgb(0xFFFFFF), rgb(0x262020), kBlue));
    EXPECT_THAT(std::span(*painted.livery_mask).first(3), ElementsAre(255, 128, 0));
    EXPECT_EQ(body_of(0, nullptr, pack.get()).livery_mask, nullptr) << "another template";
}

TEST(TextureSet, TakesReplacementsFromTheCurrentPack) {
    test::PackFolder folder;
    // This is the key of the first picture of the animated texture, so the file replaces texture
    // 1.
    folder.add(test::key_of(Picture(2, 2, kTrim)), test::png_of(Picture(8, 8, kBlue)));
    std::vector<scene::Texture> out;
    ClutTextures clut;
    decode_texture_set(car_set(), out, "", 0, &clut, true);
    // Appends the same set with replacements turned off; its second texture is out[3] and keeps
    // its own size.
    decode_texture_set(car_set(), out, "", 0, nullptr, false);
    EXPECT_EQ(out[1].texels.pixels(), Picture(8, 8, kBlue).pixels);
    EXPECT_EQ(out[3].width, 2u);
    EXPECT_THAT(clut.records(), ElementsAre()) << "a replacement does not animate";
}

TEST(Replacement, IsCutToTheRegionOfASinglePicture) {
    const Bytes set = sample::texture_set_of({Picture(12, 4, kRed), Picture(4, 4, kBlue)});
    Tex1::Image image;
    EXPECT_FALSE(texture_pack::replace_decoded(set, 0, image));

    test::PackFolder folder;
    // The 12 texel wide picture sits in a texture 16 wide. The file is twice that whole texture,
    // 32 by 8, so the cut leaves 24 by 8.
    folder.add(texture_pack::keys_of_set(set)[0], test::png_of(Picture(32, 8, kTrim)));
    EXPECT_FALSE(texture_pack::replace_decoded(set, 1, image));
    EXPECT_FALSE(texture_pack::replace_decoded(car_set(), 0, image));
    ASSERT_TRUE(texture_pack::replace_decoded(set, 0, image));
    EXPECT_EQ(image.width, 24u);
    EXPECT_EQ(image.rgba, Picture(24, 8, kTrim).pixels);
}

TEST(TextureSet, RepeatsTheEdgeOfAClampRegion) {
    Picture ramp(4, 4);
    for (std::uint32_t i = 0; i < 16; ++i) {
        ramp.pixels[i] = i;
    }
    Bytes set = sample::texture_set_of({ramp});
    // Overwrites the clamp register of the set's one texture, limiting u and v to 1 through 2. Row
    // 0 then shows row 1, and its columns read 1, 1, 2, 2, which are the values 5, 5, 6, 6.
    store_le<std::uint64_t>(set, 48 + 32, Clamp{2, 2, 1, 2, 1, 2}.encode());
    std::vector<scene::Texture> out;
    decode_texture_set(set, out, "");
    EXPECT_THAT(out[0].texels.pixels(),
                ElementsAre(5, 5, 6, 6, 5, 5, 6, 6, 9, 9, 10, 10, 9, 9, 10, 10));
}

TEST(PaintVariants, EndWithTheDataAndAreLimitedInAll) {
    EXPECT_EQ(PaletteSwap::unpack(0xFFFFFFFF), (PaletteSwap{511, 16383, 31, 15}));
    // Fields differing from each other show where they sit: 9 bits from 23, 4 from 19, 14 from 5
    // and 5 from 0.
    EXPECT_EQ(PaletteSwap::unpack(3 << 23 | 4 << 19 | 9 << 5 | 2), (PaletteSwap{3, 9, 2, 4}));

    // Every variant is the block at offset 40, which claims 65,535 swaps.
    Bytes set = to_bytes("Tex1");
    set.resize(48);
    store_le<std::uint32_t>(set, 32, 44);
    store_le<std::uint32_t>(set, 40, 65535);
    const auto with_variants = [&](std::uint32_t count) {
        set.resize(48 + 4 * count);
        store_le<std::uint32_t>(set, 44, count);
        for (std::uint32_t v = 0; v < count; ++v) {
            store_le<std::uint32_t>(set, 48 + 4 * v, 40);
        }
        return paint_variants(set);
    };
    // With two variants the data is 56 bytes long. The swaps start at 44, after the claimed count,
    // so 12 bytes are left, which is 3 swaps.
    EXPECT_EQ(with_variants(2).at(1).swaps.size(), 3u);
    // Here each variant would read 20,001 swaps up to the end of the data, some 400 million in
    // all. A limit per variant alone would not catch that.
    EXPECT_EQ(test::format_error_of([&] { with_variants(20000); }), "Tex1 set too large");
}

}  // namespace
}  // namespace trov::zvm1
