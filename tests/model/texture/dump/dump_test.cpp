/*
 * Covers the way textures leave the game's files as PNG pictures and the way PCSX2 texture packs
 * come in. A dump names pictures by their key and lists their uses; the import matches the dumps
 * of a pack against an index of known textures and writes replacements under those keys.
 * Registration makes a mod that points to a pack folder instead. All cases work in temporary
 * folders, and the paths and reports they compare are spelled out in full.
 */
#include "model/texture/dump/dump.h"

#include <gmock/gmock.h>

#include "core/files/host_files.h"
#include "disc/mods/host_tree.h"
#include "disc/mods/mod_info.h"
#include "model/texture/dump/pcsx2_import.h"
#include "model/texture/dump/pcsx2_registration.h"
#include "sample/kit/texture_set.h"
#include "sample/menu/file_writers.h"
#include "tests/model/texture/pack/pack_folder.h"
#include "tests/support/log_capture.h"

namespace trov::texture_pack {
namespace {

using sample::Picture;
using test::png_of;
using testing::ElementsAre;
using testing::EndsWith;

const Picture kRed(4, 4, 0xFF0000FF);

TEST(Dump, WritesEachPictureOnceAndMarksItWhenAnyUseAnimates) {
    sample::TextureSet blinking;
    blinking.add_animated({kRed, Picture(4, 4)}, {{1, 1}});
    const test::TempDir dir;
    Dump dump(dir.path());
    bool ok = true;
    EXPECT_EQ(dump.add_file("a/still", sample::texture_set_of({kRed}), &ok), 1u);
    // The same picture is already dumped, so no new one is counted, but this use is animated and
    // changes the name of the file.
    EXPECT_EQ(dump.add_file("blinks", blinking.write(), &ok), 0u);
    EXPECT_TRUE(dump.finish() && ok);

    const std::string key = key_name(test::key_of(kRed));
    // The file keeps the folder of its first use and gains the mark of the second, while the list
    // shows each use as it was.
    EXPECT_THAT(collect_files(dir.path()),
                ElementsAre("a/still/set0-0-anim-" + key + ".png", "textures.txt"));
    EXPECT_THAT(
        dir.read_text("textures.txt"),
        EndsWith("as it is])\n" + key + "\ta/still\tset0-0\n" + key + "\tblinks\tset0-0-anim\n"));
}

TEST(FileTextures, OfAMenuPageAreTheFirstOfEachImageThatDecodes) {
    const Bytes large = sample::texture_set_of({Picture(64, 64), kRed});
    // Cut after 64 bytes, the set still begins as one but has lost its texture data.
    const Bytes broken(large.begin(), large.begin() + 64);
    const Bytes page = sample::write_pmb({}, {large, broken, sample::texture_set_of({kRed})});
    const test::LogCapture log;
    std::vector<std::string> names;
    for_each_texture("page", page, [&](const FileTexture& each) { names.push_back(each.name); });
    // The red texture of the first image is left out because it is not the first there. The broken
    // image gives a warning and keeps its number, so the last one is still img2.
    EXPECT_THAT(names, ElementsAre("img0-0", "img2-0"));
    EXPECT_EQ(log.warnings(), "Textures: page img1: Tex1 truncated\n");
}

TEST(Dump, NeverWritesOutsideItsFolder) {
    const test::TempDir dir;
    // Two levels up from a/b is still inside the temporary folder, as is the absolute path, so a
    // file that got out would show up in the listing below.
    for (const std::string& file : {std::string("../../x"), dir.path("x")}) {
        bool ok = true;
        Dump(dir.path("a/b")).add_file(file, sample::texture_set_of({kRed}), &ok);
        EXPECT_FALSE(ok) << file;
    }
    EXPECT_THAT(collect_files(dir.path()), ElementsAre());
}

TEST(Pcsx2Import, RecognisesARegionByItsDumpAndReportsTheRest) {
    const Bytes file = sample::texture_set_of({Picture(12, 4, 0xFF0000FF)});
    Pcsx2Index index;
    index.add_file("menu", file);
    const test::TempDir dir;
    const Bytes replacement = png_of(Picture(24, 8, 0x40FF0000));
    for (const char* name : {"known", "huge", "stranger", "wide"}) {
        // Names choose the dump by their first letter: stranger is a picture the index does not
        // hold, wide has a side too long to read, and the others match the indexed region. A dump
        // writes opaque as alpha 0x80.
        const Picture dump =
            name[0] == 's' ? kRed : Picture(name[0] == 'w' ? 9000 : 12, 4, 0x800000FF);
        dir.write("dumps/" + std::string(name) + ".png", png_of(dump));
        dir.write("replacements/sub/" + std::string(name) + ".png", replacement);
    }
    // Replaces the picture written in the loop. Its dump is recognised, but at this width the
    // whole texture around the region would grow too large.
    dir.write("replacements/sub/huge.png", png_of(Picture(4000, 1)));
    for (const char* name : {"lone.png", "readme.txt", ".hidden", "known-mip1.png"}) {
        dir.write("replacements/" + std::string(name), replacement);
    }

    const ReadFn read = [&](const std::string&) { return file; };
    const Pcsx2Import report = import_pcsx2_pack(dir.path(), index, dir.path("out"), read);
    // The five pictures are the four named in the first loop and lone.png. The hidden file and the
    // mip level are passed over without a report, and the text file is reported but not counted.
    EXPECT_EQ(std::tuple(report.pictures, report.converted, report.by_name), std::tuple(5, 1, 0));
    EXPECT_THAT(report.not_named, ElementsAre("lone.png"));
    EXPECT_THAT(report.not_recognized, ElementsAre("stranger.png"));
    EXPECT_THAT(report.failed,
                ElementsAre("readme.txt (not PNG)", "huge.png (too large for the whole texture)",
                            "wide.png (PNG: bad size)"));

    // The region is 12 wide in a texture of 16, and the key is that of the whole texture. At twice
    // the size the replacement covers 24 of 32 columns, with its alpha doubled from 0x40 to 0x80;
    // the rest keeps the original red.
    const std::string key = key_name(test::key_of(Picture(16, 4, 0xFF0000FF)));
    Picture expected(32, 8, 0xFF0000FF);
    expected.fill_rect(0, 0, 24, 8, 0x80FF0000);
    EXPECT_EQ(video::decode_png(dir.read("out/known-" + key + ".png"), 64).pixels, expected.pixels);
}

TEST(Pcsx2Registration, MakesOneModPerPackFolder) {
    const test::TempDir dir;
    host_make_dir(dir.path("a/My Pack.1/textures/TROV-00001/replacements"));
    host_make_dir(dir.path("b/My Pack.1/replacements"));
    std::string error;
    const auto add = [&](const char* folder) {
        return register_pcsx2_pack(dir.path("mods"), dir.path(folder), pcsx2_serial("TROV_000.01"),
                                   error);
    };
    // The calls build on each other. Capitals, blanks and dots are changed for the mod name, a
    // second folder of the same name gets a number, and a folder registered before gets its old
    // mod back, with or without the final slash.
    EXPECT_EQ(add("a/My Pack.1/"), "pcsx2_my_pack_1");
    EXPECT_EQ(add("b/My Pack.1"), "pcsx2_my_pack_1_2");
    EXPECT_EQ(add("a/My Pack.1"), "pcsx2_my_pack_1");
    EXPECT_EQ(add("b/My Pack.1/replacements"), "pcsx2_replacements");
    EXPECT_THAT(dir.read_text("mods/pcsx2_my_pack_1/mod.ini"),
                testing::HasSubstr("pcsx2_replacements = textures/TROV-00001/replacements"));
    // This folder holds a pack further down but no replacements folder of its own kind, so no mod
    // is made and the error is set.
    EXPECT_EQ(add("a"), "");
    EXPECT_EQ(error, "Choose a PCSX2 pack folder with a replacements folder.");
}

TEST(Pcsx2Registration, AFolderNameEndingInABlankIsRegisteredOnceAndReadBack) {
    const test::TempDir dir;
    host_make_dir(dir.path("c/Pack /replacements"));
    std::string error;
    const std::string serial = pcsx2_serial("TROV_000.01");
    const std::string name =
        register_pcsx2_pack(dir.path("mods"), dir.path("c/Pack "), serial, error);
    EXPECT_EQ(name, "pcsx2_pack_");
    // Finding the mod again depends on the blank surviving in the stored path; if it were trimmed,
    // the folder would look new and get a second mod.
    EXPECT_EQ(register_pcsx2_pack(dir.path("mods"), dir.path("c/Pack "), serial, error), name);
    const std::vector<ModInfo> mods = scan_mod_folders(dir.path("mods"), nullptr, "us", "");
    ASSERT_EQ(mods.size(), 1u);
    EXPECT_EQ(mods[0].replacements_dir, dir.path("c/Pack /replacements"));
}

}  // namespace
}  // namespace trov::texture_pack
