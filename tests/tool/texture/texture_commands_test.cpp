/*
 * Builds a small disc image from painted pictures, runs the texture commands of zv3tool on it as
 * separate processes and compares what they print and write with those pictures. The fixture
 * writes the image to a temporary folder before each test, so expected names and pixels come from
 * the same pictures the disc was made of. Exported PNG files are read back through ImageMagick and
 * PCSX2 names are hashed by xxhsum, which keeps the tool from being checked against itself. The
 * last test uses the shared sample disc, as it needs a car with larger pictures.
 */
#include <gmock/gmock.h>

#include "core/bytes/byte_writer.h"
#include "core/files/data_folder_lock.h"
#include "core/files/host_files.h"
#include "disc/mods/host_tree.h"
#include "sample/disc/content.h"
#include "sample/kit/model.h"
#include "sample/kit/texture_set.h"
#include "tests/model/texture/pack/pack_folder.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"

namespace trov {
namespace {

using sample::Picture;
using testing::ElementsAre;
using testing::HasSubstr;

// The noise is cut down to twelfths, so the picture has flat patches in few shades: 0.55 becomes
// floor(6.6) / 12 = 0.5.
Picture mottled(std::uint32_t side, std::uint32_t colour) {
    return Picture::paint(side, side, [&](Vec2 uv) {
        return sample::shade(colour, std::floor(sample::tiling_noise(uv, 2, 2, 1) * 12) / 12);
    });
}

std::string key_name_of(const Picture& picture) {
    return texture_pack::key_name(test::key_of(picture));
}

/// A disc with a model of three textures and a lone set of one.
class TextureCommands : public testing::Test {
protected:
    // The pictures and the folder are declared further down but are initialised before this body
    // runs, so it can use them.
    TextureCommands() {
        sample::TextureSet set;
        set.add(road);
        // Red is the texture itself and blue its second paint, which the dump labels set0-1 and
        // set0-1-paint1.
        set.add_painted({red, blue});
        set.add_animated({lamp, blue}, {{1, 1}});
        sample::Model model;
        model.add_textures(set.write());
        sample::DiscContent disc;
        disc.add_file("cars/one", model.write());
        disc.add_file("race/icon", sample::texture_set_of({icon}, {.nearest = true}));
        // The totals of the dump leave this set out: they count two files, although three are on
        // the disc.
        disc.add_file("sound/skipped", sample::texture_set_of({Picture(1, 1)}));
        dir.write("disc.iso", disc.image());
    }

    test::ProcessResult tool(const std::string& command, std::vector<std::string> args) const {
        // Program, command and disc image go in front, so a test passes only what follows the disc
        // on the command line.
        args.insert(args.begin(), {test::program_path("zv3tool"), command, dir.path("disc.iso")});
        return test::run(args);
    }

    /// Asks ImageMagick.
    void expect_picture(const std::string& path, const Picture& picture) const {
        // The PNG is turned into raw 8-bit RGBA on standard output. That equals the pixel words in
        // memory when red is the lowest byte of a word and the host is little-endian.
        const std::string rgba =
            test::run({"convert", dir.path(path), "-depth", "8", "rgba:-"}).out;
        const auto* bytes = reinterpret_cast<const char*>(picture.pixels.data());
        // Comparing inside EXPECT_TRUE keeps raw pixel bytes out of a failure message; only the
        // path is printed.
        EXPECT_TRUE(rgba == std::string_view(bytes, picture.pixels.size() * 4)) << path;
    }

    /// The hash of some words as PCSX2 spells it, from xxhsum.
    std::string hash_of(const std::vector<std::uint32_t>& words) const {
        ByteWriter bytes;
        for (const std::uint32_t word : words) {
            // Alpha is set to 0x80, full opacity on the PS2, because the hash covers alpha as well
            // as colour.
            bytes.u32(with_alpha(word, 0x80));
        }
        const std::string line =
            test::run({"xxhsum", "-H3", "--tag", dir.write("data", bytes.data())}).out;
        // The line ends in 16 hex digits and a newline, so the digits start 17 characters before
        // its end.
        return line.substr(line.size() - 17, 16);
    }

    const Picture road = mottled(8, sample::rgb(0x808890));
    const Picture red = mottled(64, sample::rgb(0xFF2010));
    const Picture blue = mottled(64, sample::rgb(0x1020FF));
    const Picture lamp = mottled(64, sample::rgb(0xFFC000));
    const Picture icon = mottled(4, sample::rgb(0x00FF40));
    const test::TempDir dir;
};

TEST_F(TextureCommands, DumpHoldsTheSourcePicturesUnderTheListedKeys) {
    const test::ProcessResult dump = tool("tex-dump", {dir.path("out")});
    EXPECT_EQ(dump.status, 0);
    EXPECT_THAT(dump.out, HasSubstr("2 files, 5 textures saved to"));
    const std::pair<std::string, const Picture*> expected[] = {
        {"cars/one/set0-0", &road},      {"cars/one/set0-1", &red},
        {"cars/one/set0-2-anim", &lamp}, {"cars/one/set0-1-paint1", &blue},
        {"race/icon/set0-0", &icon},
    };
    for (const auto& [label, picture] : expected) {
        expect_picture("out/" + label + "-" + key_name_of(*picture) + ".png", *picture);
    }
    // The five pictures and one more file.
    EXPECT_EQ(collect_files(dir.path("out")).size(), 6u);
    EXPECT_EQ(tool("tex-keys", {"cars/one"}).out,
              "  set0-0 8x8 " + key_name_of(road) + "\n  set0-1 64x64 " + key_name_of(red) +
                  "\n  set0-2 64x64 " + key_name_of(lamp) + " anim\n");
    // The target is an existing regular file, so no folder can be made there.
    EXPECT_EQ(tool("tex-dump", {dir.path("disc.iso")}).status, 1);
}

TEST_F(TextureCommands, TexDescribesAndSavesEachTexture) {
    EXPECT_EQ(tool("tex", {"race/icon", dir.path("out")}).out,
              "1 texture set(s)\n"
              "  set 0 @0x0 tex 0: 4x4 CT32 tbp=0 tbw=1 cbp=0 nearest -> 4x4\n");
    expect_picture("out/set00_tex00.png", icon);
}

TEST_F(TextureCommands, Pcsx2PicturesAreFoundByNamesHashedElsewhere) {
    // The icon is smaller than a block and is hashed row by row. The road is one block, which holds
    // pairs of rows in pairs of texels.
    std::vector<std::uint32_t> block;
    for (std::uint32_t i = 0; i < 64; ++i) {
        // Bit 0 of i picks the column in a pair and bit 1 the row; bits 2 and 3 pick the pair of
        // columns, bits 4 and 5 the pair of rows. For i = 22 that is column 1 * 2 + 0 = 2 and row
        // 1 * 2 + 1 = 3.
        block.push_back(road.at((i >> 2 & 3) * 2 + (i & 1), (i >> 4) * 2 + (i >> 1 & 1)));
    }
    const std::string icon_name = hash_of(icon.pixels) + "-00000880";
    const std::string road_name = hash_of(block) + "-00000cc0";
    // The third name carries a hash that belongs to no texture here and makes up the one picture
    // left unconverted.
    for (const std::string& name : {icon_name, road_name, std::string("1234-00000880")}) {
        dir.write("pack/replacements/" + name + ".png", test::png_of(Picture(16, 16, 0x80102030)));
    }

    const test::ProcessResult result = tool("tex-pcsx2", {dir.path("pack"), dir.path("mod")});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, HasSubstr("3 pictures: 2 converted (2 by name), 1 neither named"));
    // The new name is the PCSX2 name followed by the texture's own key. The 16 x 16 size is kept
    // although the icon is 4 x 4, and alpha 0x80 comes out as 0xFF.
    expect_picture("mod/textures/" + icon_name + "-" + key_name_of(icon) + ".png",
                   Picture(16, 16, 0xFF102030));
    expect_picture("mod/textures/" + road_name + "-" + key_name_of(road) + ".png",
                   Picture(16, 16, 0xFF102030));
    EXPECT_EQ(dir.read("mod/mod.ini").size(), 83u);

    EXPECT_EQ(tool("tex-pcsx2", {dir.path("empty"), dir.path("disc.iso")}).status, 1)
        << "mod.ini cannot be written";

    // Into the mods of a data folder that a game holds (this test, here): nothing at all.
    ASSERT_TRUE(host_make_dir(dir.path("game")));
    ASSERT_TRUE(claim_data_folder(dir.path("game"), "trov").held);
    const test::ProcessResult held =
        tool("tex-pcsx2", {dir.path("pack"), dir.path("game/mods/pack")});
    EXPECT_EQ(held.status, 1);
    EXPECT_THAT(held.err, HasSubstr("is in use by trov"));
    // The refusal has to come before the first folder is created, or an empty mods folder would be
    // left in the game's data.
    EXPECT_FALSE(host_path_exists(dir.path("game/mods")));
}

TEST_F(TextureCommands, ADumpThatCannotBeWrittenWholeLeavesNothing) {
    // 512 bytes a file: a car's smaller pictures fit, its larger ones do not.
    const std::string command = "ulimit -f 1 && exec \"$0\" tex-dump \"$1\" \"$2\" \"$3\"";
    const test::ProcessResult result =
        test::run({"sh", "-c", command, test::program_path("zv3tool"), test::sample_disc_path(),
                   dir.path("out"), "cars/day/arden_coupe"});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.out, HasSubstr("(some could not be written)"));
    EXPECT_FALSE(host_path_exists(dir.path("out")));
    // Only the fixture's own image remains, so no temporary file may stay beside the target
    // either.
    EXPECT_THAT(collect_files(dir.path()), ElementsAre("disc.iso"));
}

}  // namespace
}  // namespace trov
