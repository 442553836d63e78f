/*
 * Runs the virtual file system over a small built disc and a temporary folder of mods. A test
 * writes mod files to the host, calls scan() so that the Vfs sees them, then reads by path and
 * compares the text, which names the source it came from. The wheel tests go through
 * wheel_error(), which writes a wheel, scans and returns what is wrong with it. Other tests cover
 * the parts around this: disc filters, path normalising, texture pack names, and reads on one
 * thread while mods change on another.
 */
#include "disc/vfs.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "core/documents/ini.h"
#include "core/files/host_files.h"
#include "disc/disc.h"
#include "disc/disc_facts.h"
#include "disc/files/vfs_path.h"
#include "disc/mods/pack_files.h"
#include "sample/disc/content.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class VfsTest : public testing::Test {
protected:
    // Each file holds "disc " and its own path, so a read shows both that the disc supplied it and
    // which path was really opened.
    static std::unique_ptr<Disc> small_disc() {
        sample::DiscContent content;
        for (const char* path :
             {"a/file", "wheel/stock", "song.ads", "courses/JP/far", "menu/wheel/both"}) {
            content.add_file(path, to_bytes(std::string("disc ") + path));
        }
        return content.open();
    }

    void scan(const char* config = "") {
        const IniDocument document = IniDocument::parse(config);
        vfs_.scan_mods(mods_.path(), &document);
    }

    // A missing file gives "none" and an empty one gives "", so the two stay apart.
    std::string text(const std::string& path) const {
        const std::optional<Bytes> bytes = vfs_.read(path);
        return bytes ? std::string(as_text(*bytes)) : "none";
    }

    // The given lines continue the [wheel] section until they open another. Calling this again
    // overwrites the same two files, and at(0) throws if the scan finds no wheel at all. The label
    // comes from the file name in lower case, so Mine.INI is served as wheel/mine.
    std::string wheel_error(const std::string& ini) {
        mods_.write("m/rim.glb", "rim");
        mods_.write("m/wheels/Mine.INI", "[wheel]\nbrand = B\n" + ini);
        scan();
        return mod_wheels(vfs_.reader()).at(0).error;
    }

    // Must stay above vfs_, which takes a pointer to this disc's volume when it is built and is
    // destroyed before it.
    std::unique_ptr<Disc> disc_ = small_disc();
    Vfs vfs_{&disc_->volume()};
    test::TempDir mods_;
};

TEST_F(VfsTest, TheStrongestActiveModSuppliesAFile) {
    for (const std::string mod : {"a", "b", "c", "d"}) {
        mods_.write(mod + "/files/a/file", mod);
    }
    mods_.write("a/mod.ini", "[mod]\npriority = 7x");
    // The highest priority does not help d: its list names eu and jp, and this disc's key is us.
    mods_.write("d/mod.ini", "[mod]\npriority = 9\ndiscs = eu, jp");
    mods_.write("b/files/a/sub/new", "");
    scan();
    EXPECT_EQ(text("\\a//file"), "a");
    EXPECT_THAT(vfs_.list_dir("a"), ElementsAre("sub/", "file"));

    // The section for this disc's key outranks the general one: c is off under [mods] but on under
    // [mods.us]. Both OFF and 0 switch a mod off.
    scan("[mods.us]\na = OFF\nc = on\n[mods]\nc = off\nb = 0");
    EXPECT_EQ(vfs_.source_of("a/file"), "c");
    EXPECT_FALSE(vfs_.exists("a/sub/new"));
    // The path still belongs to c after its host file is gone, so the read fails instead of
    // falling through to the disc. Disabling the mod uncovers the disc's file.
    host_remove(mods_.path("c/files/a/file"));
    EXPECT_EQ(text("a/file"), "none");
    vfs_.set_mod_enabled("c", false);
    EXPECT_EQ(text("a/file"), "disc a/file");
    EXPECT_EQ(vfs_.source_of("a/file"), "disc");
}

TEST_F(VfsTest, AModsFileLargerThanAnyFormatHoldsIsNotRead) {
    const std::string font = mods_.write("m/files/font/menu.fnt", "x");
    // 2 << 30 is 2147483648, one more than a 32-bit int holds, hence the long long literal.
    ASSERT_EQ(truncate(font.c_str(), 2ll << 30), 0);  // sparse: takes no room
    mods_.write("m/files/a/file", "mod");
    scan();
    const test::LogCapture log;
    EXPECT_EQ(text("font/menu.fnt"), "none");
    EXPECT_THAT(log.warnings(), HasSubstr("Mod file " + font +
                                          " (for font/menu.fnt) is not read: "
                                          "2147483648 bytes, more than 67108864"));
    EXPECT_EQ(text("a/file"), "mod");
}

// An empty list admits every disc. A list with plain names needs one to match, while one with
// exclusions alone admits whatever it does not name. Case and the punctuation in serials are
// ignored, so abcd-12345 matches ABCD_123.45.
TEST(ModFilter, NamesKeysAndSerialsAndExclusionsWin) {
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{}, true},
        {{"eu", "US"}, true},
        {{"eu"}, false},
        {{"!eu"}, true},
        {{"us", "! US"}, false},
        {{"abcd-12345"}, true},
        {{"!ABCD_123.45"}, false},
    };
    for (const auto& [filter, admitted] : cases) {
        EXPECT_EQ(mod_for_disc(filter, "us", "ABCD_123.45"), admitted)
            << testing::PrintToString(filter);
    }
}

TEST_F(VfsTest, SyntheticFilesCannotBeShadowed) {
    mods_.write("m/files/disc/.region", "eu");
    const std::string car = mods_.write("m/cars/X.INI", "");
    const std::string maker = mods_.write("m/makers/y.ini", "");
    // A name with nothing before its extension gives no label, so this file is missing from the
    // list below.
    mods_.write("m/cars/.ini", "");
    scan();
    EXPECT_EQ(text("/disc/.region"), "us");
    EXPECT_EQ(vfs_.read("disc/.core.zv3"), disc_->read_core_zv3());
    EXPECT_EQ(text("mods/.cars"), "m\t" + maker + "\nm\t" + car + "\n");
    EXPECT_FALSE(vfs_.exists("mods/.cars"));
    EXPECT_EQ(course_file_path(vfs_, "far"), "courses/JP/far");

    Vfs bare(nullptr);
    EXPECT_FALSE(bare.read("disc/.language"));
    bare.set_language_override(text::Language::FR);
    EXPECT_EQ(language_of(bare.reader()), text::Language::FR);
}

TEST_F(VfsTest, StreamsEveryKindOfFileAndKeepsItsOwnerAlive) {
    mods_.write("m/files/modded", "host bytes");
    scan();
    char bytes[4] = {};
    for (const auto& [path, expected] :
         {std::pair{"modded", "byt"}, {"a/file", "a/f"}, {"song.ads", "son"}}) {
        const Vfs::Stream stream = vfs_.open_stream(path).value();
        // Offset 5 skips "disc " or "host ", so "disc song.ads" yields "son". The fourth byte of
        // the buffer stays zero and ends the string.
        stream.read(5, bytes, 3);
        EXPECT_STREQ(bytes, expected);
        EXPECT_THROW(stream.read(stream.size, bytes, 1), FormatError);
    }
    auto shared = std::make_shared<Vfs>(&disc_->volume());
    const std::weak_ptr<Vfs> watch = shared;
    const auto stream = shared->open_stream("song.ads");
    shared.reset();
    // The open stream is now the sole owner of the Vfs, so it can still be read after the caller
    // lets go.
    EXPECT_FALSE(watch.expired());
}

TEST_F(VfsTest, OnlyTheDiscsOwnFilesStoredWholeAreReadInPlace) {
    const Volume::Entry* song = disc_->volume().find("song.ads");
    ASSERT_TRUE(song);
    EXPECT_EQ(vfs_.file_in_place("song.ads"), song);
    EXPECT_EQ(vfs_.file_in_place("\\song.ads"), song);
    EXPECT_FALSE(vfs_.file_in_place("a/file"));  // compressed
    EXPECT_FALSE(vfs_.file_in_place("gone.ads"));
    mods_.write("m/files/song.ads", "mod");
    scan();
    EXPECT_FALSE(vfs_.file_in_place("song.ads"));
    EXPECT_EQ(text("song.ads"), "mod");
}

TEST(VfsPath, APathInTheNormalFormIsLookedUpAsItStands) {
    for (const char* path : {"", "a", "a/b", "a/b/", "a/", "/a", "a//b", "a\\b", "\\a", "//"}) {
        const std::string text = path;
        std::string room;
        const std::string& normal = normal_vfs_path(text, room);
        EXPECT_EQ(normal, normalize_vfs_path(text)) << path;
        // A path already in normal form comes back as the same object, with no copy; the address
        // comparison proves it.
        EXPECT_EQ(&normal == &text, normalize_vfs_path(text) == text) << path;
    }
}

TEST_F(VfsTest, ServesModWheelsPlainOrShaped) {
    // The comment after the semicolon is dropped, and "DISC: Stock" loses its space and capitals
    // to become the disc's wheel/stock.
    EXPECT_EQ(wheel_error("model = rim.glb ; old\nmenu = DISC: Stock"), "");
    EXPECT_EQ(text("wheel/mine"), "rim");
    EXPECT_EQ(text("menu/wheel/mine"), "disc wheel/stock");
    EXPECT_THAT(vfs_.list_dir("wheel"), ElementsAre("mine", "stock"));

    EXPECT_EQ(wheel_error("model = rim.glb\n[shape]\ndepth = 2"), "");
    // The length is given because the text contains zero bytes: 20 bytes of header, then the 3 of
    // the model.
    EXPECT_EQ(text("wheel/mine"),
              std::string_view("TROVIM1\0\0\0\0\x40\0\0\0\0\0\0\x80\x3Frim", 23));
    EXPECT_FALSE(vfs_.open_stream("wheel/mine"));

    // With the same label in both mods z wins, and the error is reported on m's wheel.
    mods_.write("z/wheels/mine.ini", "[wheel]\nfor_sale = NO\nmodel = disc:stock");
    EXPECT_EQ(wheel_error("model = rim.glb"), "label mine is also z's, which wins");
    EXPECT_EQ(vfs_.source_of("wheel/mine"), "z");
}

// "nan" parses as a number and fails on range, whereas "1.5x" fails to parse. "../m/rim.glb" would
// end at an existing file of the mod, but is refused because the path steps outside on its way.
TEST_F(VfsTest, SaysWhatIsWrongWithAWheel) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "no model"},
        {"model = gone.glb", "missing gone.glb"},
        {"model = disc:", "a disc rim names no wheel"},
        {"model = disc:other", "the disc has no wheel other"},
        {"model = rim.glb\nlabel = stock", "label stock is a wheel of the disc"},
        {"model = rim.glb\nlabel = a-b", "use 1-32 lower case letters"},
        {"model = rim.glb\n[shape]\ndepth = 1.5x", "shape depth \"1.5x\" is no number"},
        {"model = rim.glb\n[shape]\ndish = nan", "shape out of range"},
        {"model = ../m/rim.glb", "leaves the mod's folder"},
        {"model = rim.glb\n[brand]\nlogo = a\\..\\..\\secret", "leaves the mod's folder"},
    };
    for (const auto& [ini, error] : cases) {
        EXPECT_THAT(wheel_error(ini), HasSubstr(error));
        EXPECT_FALSE(vfs_.exists("wheel/mine")) << ini;
    }
}

TEST_F(VfsTest, AWheelsFilesAreNoLinksOutOfItsMod) {
    const test::TempDir outside;
    const std::string secret = outside.write("secret.glb", "host file");
    mods_.write("m/extra/inner.glb", "inside");
    ASSERT_EQ(symlink(secret.c_str(), mods_.path("m/stolen.glb").c_str()), 0);
    // The target is relative to the link's own folder, so it resolves to m/extra/inner.glb.
    ASSERT_EQ(symlink("extra/inner.glb", mods_.path("m/inner.glb").c_str()), 0);
    for (const char* ini :
         {"model = stolen.glb", "model = rim.glb\nmenu = stolen.glb",
          "model = rim.glb\npicture = stolen.glb", "model = rim.glb\n[brand]\nlogo = stolen.glb"}) {
        EXPECT_EQ(wheel_error(ini), "path \"stolen.glb\" leaves the mod's folder") << ini;
        EXPECT_FALSE(vfs_.exists("wheel/mine")) << ini;
    }
    // A link that stays inside the mod is followed.
    EXPECT_EQ(wheel_error("model = inner.glb"), "");
    EXPECT_EQ(text("wheel/mine"), "inside");
}

TEST_F(VfsTest, AWheelThatLeadsBackToItselfIsReadFromTheDisc) {
    // The menu wheel "both" is made from "menu/wheel/both", which is its own path.
    mods_.write("m/files/wheel/both", "race");
    EXPECT_EQ(wheel_error("label = both\nmodel = disc:both"), "");
    EXPECT_EQ(text("menu/wheel/both"), "disc menu/wheel/both");
}

TEST_F(VfsTest, TheLastModsPictureWinsInThePack) {
    scan();
    EXPECT_FALSE(vfs_.mod_pack());
    mods_.write("a/textures/0123456789abcdef.png", "");
    mods_.write("b/textures/deep/body_0123456789ABCDEF.PNG", "");
    mods_.write("b/textures/x00000000000000ff.png", "");
    mods_.write("a/replacements/00ABCdef-00006000.PNG", "");
    scan();
    const auto pack = vfs_.mod_pack();
    // Two entries: the hash that a and b share, and the replacement. The name starting with x is
    // not taken.
    EXPECT_EQ(pack->size(), 2u);
    EXPECT_EQ(pack->source_of(0x0123456789ABCDEF), "b");
    // The lookup finds 00ABCdef-00006000.PNG: case and leading zeros do not matter, and 00006000
    // becomes 00002000.
    EXPECT_EQ(pack->pcsx2_file_of("abcdef-00002000")->order, 1u);
}

// A region of 0x0 is dropped. The long form is reduced to its size: in 0040000000300010, 0x30 -
// 0x10 gives 32 and 0x40 - 0 gives 64. With 00100030 the first difference would be negative, so
// the name is refused.
TEST(PackNames, AreMadeCanonicalOrRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"abcdef-r0x0-00002000.png", "abcdef-00002000"},
        {"abcdef-01234-r16x8-00002000.png", "abcdef-1234-r16x8-00002000"},
        {"a-r0040000000300010-00002000.png", "a-r32x64-00002000"},
        {"a-r00100030-00002000.png", "none"},
        {"abcdef-r1025x4-00002000.png", "none"},
        {"abcdef-r16x8-1234-00002000.png", "none"},
        {"abcdef-0002000.png", "none"},
        {"-00002000.png", "none"},
    };
    for (const auto& [file, name] : cases) {
        EXPECT_EQ(texture_pack::pcsx2_lookup_name(file).value_or("none"), name) << file;
    }
}

TEST_F(VfsTest, ReadersSeeAWholeStateWhileModsChange) {
    mods_.write("m/files/a/file", "mod");
    std::atomic<bool> done = false;
    std::thread reader([&] {
        while (!done) {
            // A failed ASSERT leaves just this lambda, so the main thread still reaches join().
            ASSERT_THAT(text("a/file"), testing::AnyOf("mod", "disc a/file"));
            ASSERT_THAT(vfs_.list_dir("a"), ElementsAre("file"));
        }
    });
    for (int i = 0; i < 50; ++i) {
        scan();
        vfs_.set_mod_enabled("m", false);
    }
    done = true;
    reader.join();
}

}  // namespace
}  // namespace trov
