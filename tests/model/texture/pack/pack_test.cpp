/*
 * Covers replacement packs from the key of a picture to the picture that is finally used. A pack
 * finds files by key or by PCSX2 name, decodes them when they are asked for and keeps a limited
 * amount in memory. Further cases spell out PCSX2 names from texture registers and fit a picture
 * made for a region into its whole texture. Broken or oversized files are expected to give a
 * warning and no picture.
 */
#include "model/texture/pack/pack.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include "model/texture/pack/pack_lookup.h"
#include "model/texture/pack/pcsx2_name.h"
#include "model/texture/pack/picture_edit.h"
#include "sample/kit/texture_set.h"
#include "tests/model/texture/pack/pack_folder.h"
#include "tests/support/log_capture.h"

namespace trov::texture_pack {
namespace {

using sample::Picture;
using test::png_of;
using testing::MatchesRegex;

TEST(TextureKey, MatchesKnownValues) {
    const std::uint32_t texels[] = {0xFF0000FF, 0xFF000000, 0xFFFFFFFF};
    // The keys are part of the file names in a pack, so other values would leave existing files
    // unmatched. An empty picture has a key too, and its null pointer is not read.
    EXPECT_EQ(key_of(0, 0, nullptr), 0x7bc210046bd616ccu);
    EXPECT_EQ(key_of(1, 1, texels), 0x928ec31e57324841u);
    EXPECT_EQ(key_of(2, 1, texels + 1), 0x3bcd59b2a035f424u);
}

TEST(Pack, PrefersTheLaterModAndFallsBackFromABrokenFile) {
    test::PackFolder folder;
    folder.add(1, png_of(Picture(1, 1)), 2);
    folder.add_pcsx2("tie", png_of(Picture(2, 1)), 2);
    folder.add_pcsx2("later", png_of(Picture(8192, 1)), 3);
    folder.add_pcsx2("broken", Bytes{1, 2, 3}, 3);
    folder.add(2, png_of(Picture(8192, 1)), 9);
    const test::LogCapture log;
    const auto best = [](std::uint64_t key, const char* name) {
        bool by_name = false;
        const Pack::Picture picture = current_pack()->find_best(key, name, by_name);
        return std::pair(picture ? picture->width : 0, by_name);
    };
    // At equal order the file found by key wins over the one found by name.
    EXPECT_EQ(best(1, "tie"), std::pair(1u, false));
    EXPECT_EQ(best(1, "later"), std::pair(8192u, true));
    EXPECT_EQ(best(1, "broken"), std::pair(1u, false));
    // The file for key 2 has the highest order but is too large for a picture found by key, so the
    // name is used. A width of 8192 is accepted for a PCSX2 name, as the case of "later" shows.
    EXPECT_EQ(best(2, "tie"), std::pair(2u, true));
    EXPECT_EQ(best(2, "broken").first, 0u);
    // The broken file is asked for twice, yet each bad file is reported once.
    EXPECT_THAT(log.warnings(), MatchesRegex("Texture pack: [^\n]*broken.png: PNG: bad signature\n"
                                             "Texture pack: [^\n]*02.png: PNG: bad size\n"));

    set_pack(std::make_shared<PackFiles>());
    EXPECT_EQ(current_pack(), nullptr);
}

TEST(Pack, APictureFileLargerThanAnyPictureOfAPackIsNotRead) {
    const test::TempDir dir;
    const std::string path = dir.write("huge.png", png_of(Picture(1, 1)));
    // The file still begins with a valid 1 by 1 picture, so nothing but its size can be the reason
    // to refuse it.
    ASSERT_EQ(truncate(path.c_str(), 4ll << 30), 0);  // sparse: takes no room
    const test::LogCapture log;
    Pack pack;
    pack.add_file(1, path, "mod", 0);
    EXPECT_EQ(pack.find(1), nullptr);
    EXPECT_EQ(log.warnings(), "Texture pack: " + path + ": 4294967296 bytes, more than " +
                                  std::to_string(video::largest_png_file(kMaxSide)) + "\n");
}

TEST(Pack, EvictsTheLeastRecentlyUsedPictureBeyondItsBudget) {
    const test::TempDir dir;
    // Decoded, this takes 4096 * 4096 * 4 bytes, or 64 MiB. The budget holds two such pictures but
    // not three.
    const std::string path = dir.write("big.png", png_of(Picture(4096, 4096)));
    Pack pack;
    for (const std::uint64_t key : {1, 2, 3}) {
        pack.add_file(key, path, "mod", 0);
    }
    // Weak pointers watch the pictures without keeping them alive, which would hide an eviction.
    const std::weak_ptr first = pack.find(1);
    const std::weak_ptr second = pack.find(2);
    // Using the first picture again makes the second the oldest, so the third pushes that one out.
    pack.find(1);
    const std::weak_ptr third = pack.find(3);
    EXPECT_FALSE(first.expired());
    EXPECT_TRUE(second.expired());
    EXPECT_FALSE(third.expired());
}

TEST(Pcsx2Name, SpellsOutPaletteRegionAndFormat) {
    const GsMemory memory;
    const auto name = [&](Tex0 tex0, Clamp clamp = {}) {
        return name_of(tex0, clamp, memory).name;
    };
    // The last part packs the format, with tw from bit 6 and th from bit 10: 8 << 6 | 8 << 10 is
    // 0x2200.
    EXPECT_THAT(name({.tbw = 4, .tw = 8, .th = 8}), MatchesRegex("[0-9a-f]+-00002200"));
    // A palette adds a second hash, and the region 0 to 62 by 4 to 11 adds its size, 63 by 8. The
    // format part includes the mode: 0x14 | 6 << 6 | 4 << 10 is 0x1194.
    EXPECT_THAT(name({.psm = kPsmT4, .tw = 6, .th = 4}, {2, 2, 0, 62, 4, 11}),
                MatchesRegex("[0-9a-f]+-[0-9a-f]+-r63x8-00001194"));
    // A region that covers the whole 64 by 16 texture is left out of the name.
    EXPECT_THAT(name({.tw = 6, .th = 4}, {2, 2, 0, 63, 0, 16}), MatchesRegex("[0-9a-f]+-00001180"));
    EXPECT_EQ(name({.psm = kPsmCt16s}), "");
    EXPECT_EQ(name({.psm = kPsmT8, .csm = 1}), "");
    EXPECT_EQ(name({.tw = 11}), "");
}

TEST(PackLookup, APcsx2PictureOfARegionGrowsToTheWholeTexture) {
    Picture own(12, 8, 0xFF0000FF);
    own.at(2, 7) = 0xFF00FF00;
    const Bytes bytes = sample::texture_set_of({own});
    Tex1 set = Tex1::parse(bytes);
    // The region is columns 2 to 11 and rows 0 to 3, so 10 by 4 texels, and the 20 by 8 file is
    // twice that. The whole texture of 16 by 8 therefore grows to 32 by 16.
    set.textures[0].clamp = {2, 2, 2, 11, 0, 3};
    GsMemory memory;
    set.upload(bytes, memory);
    test::PackFolder folder;
    folder.add_pcsx2(pcsx2_name(set, memory, 0).name, png_of(Picture(20, 8, 0x40FF0000)));

    const auto decoded = memory.decode_rgba(set.textures[0].tex0, 16, 8);
    const auto whole = replacement_for_set(*current_pack(), set, 0, &memory, decoded.data(), 0, {});
    ASSERT_TRUE(whole);
    EXPECT_EQ(std::pair(whole->width, whole->height), std::pair(32u, 16u));
    // Column 4 is texel 2, the first of the region; column 3 is still texel 1, which keeps the
    // original colour.
    EXPECT_EQ(whole->pixels[4], 0x80FF0000u) << "the picture, with its alpha widened";
    EXPECT_EQ(whole->pixels[3], 0xFF0000FFu);
    EXPECT_EQ(whole->pixels[15 * 32 + 4], 0xFF0000FFu) << "the clamp hides the green texel";

    // For the interface the picture stays cut to its region, with the region's original width
    // beside it for the scale.
    const std::optional<UiPicture> ui = pcsx2_ui_picture(set, memory, 0);
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->picture.pixels, std::vector(20 * 8, 0x80FF0000u));
    EXPECT_EQ(ui->region_width, 10u);
}

TEST(CropPicture, CutsInProportion) {
    Image picture{128, 64, std::vector(128 * 64, 0u)};
    picture.pixels[16 * 128 + 32] = 7;
    // The picture has twice the size of its 64 by 32 texture, so the part at (16, 8) starts at
    // (32, 16), where the 7 was put, and measures 64 by 32.
    const std::optional<Image> part = crop_picture(picture, 64, 32, {16, 8, 32, 16});
    ASSERT_TRUE(part);
    EXPECT_EQ(std::tuple(part->width, part->height, part->pixels[0]), std::tuple(64u, 32u, 7u));
    // A part without width has nothing to cut, and one that starts at column 100 lies outside the
    // 64 columns.
    EXPECT_FALSE(crop_picture(picture, 64, 32, {16, 8, 0, 16}));
    EXPECT_FALSE(crop_picture(picture, 64, 32, {100, 8, 4, 16}));
}

}  // namespace
}  // namespace trov::texture_pack
