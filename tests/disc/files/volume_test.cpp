#include "disc/files/volume.h"

#include <gmock/gmock.h>

#include "core/bytes/byte_writer.h"
#include "sample/disc/memory_reader.h"
#include "sample/disc/volume_writer.h"
#include "tests/support/format_error_of.h"
#include "tests/support/log_capture.h"

namespace trov {
namespace {

using test::format_error_of;
using testing::ElementsAre;

std::string error_of(const Bytes& part) {
    sample::MemoryReader reader(part);
    return format_error_of([&] { Volume(reader, 0, part.size(), "V"); });
}

/// A part whose table of contents is these words, after the header.
Bytes part_of(std::initializer_list<std::uint32_t> words) {
    ByteWriter out;
    out.u32(Volume::kMagic);
    out.pad_to(Volume::kHeaderSize);
    for (const std::uint32_t word : words) {
        out.u32(word);
    }
    out.patch_u32(Volume::kTocSizeAt, out.size());
    return out.take();
}

TEST(Volume, ReadsATableOfContentsSpeltOutByHand) {
    // The root at 20 has one file at 36, named "FE." at 48, which is the part's first 4 bytes.
    const Bytes part = part_of({0, 2, 0, 36, 48, 0, 4, 0xFFD1BAB9});
    sample::MemoryReader reader(part);
    const Volume volume(reader, 0, part.size(), "V");
    ASSERT_TRUE(volume.find("FE."));
    EXPECT_THAT(volume.read(*volume.find("FE.")), ElementsAre(0xAD, 0x90, 0xB9, 0xAC));
}

TEST(Volume, ListsFoldersFirstAndReadsRangesOfPlainFilesOnly) {
    const Bytes part = sample::write_volume({{"a.txt", {to_bytes("0123456789")}},
                                             {"a/x", {}},
                                             {"a/y/z", {}},
                                             {"b", {Bytes(5000, 1), sample::Storage::gzip}}});
    sample::MemoryReader reader(part);
    const Volume volume(reader, 0, part.size(), "V");
    EXPECT_THAT(volume.list_dir(""), ElementsAre("a/", "a.txt", "b"));
    EXPECT_THAT(volume.list_dir("a"), ElementsAre("y/", "x"));
    EXPECT_THAT(volume.list_dir("/"), ElementsAre());
    EXPECT_EQ(volume.read(*volume.find("b")), Bytes(5000, 1));

    char text[4] = {};
    volume.read_range(*volume.find("a.txt"), 7, text, 3);
    EXPECT_STREQ(text, "789");
    EXPECT_EQ(format_error_of([&] { volume.read_range(*volume.find("a.txt"), 8, text, 3); }),
              "range read out of bounds: a.txt");
    EXPECT_EQ(format_error_of([&] { volume.read_range(*volume.find("b"), 0, text, 1); }),
              "range read of compressed entry: b");
}

TEST(Volume, RefusesDamagedTables) {
    EXPECT_EQ(error_of(Bytes(64)), "V: bad magic: 00000000 where a volume starts with acb990ad");
    EXPECT_EQ(error_of(part_of({0, 2, 0, 4000})), "read past end of buffer");
    EXPECT_THAT(error_of(part_of({0, 2, 0, 36, 48, 0x200000, 4, 0xFFD1BAB9})),
                testing::MatchesRegex("V: entry out of range: FE\\. ends at byte [0-9]+, beyond "
                                      "the volume's [0-9]+"));
    // Two slots lead to one directory: 32 such levels would list billions of files.
    EXPECT_EQ(error_of(part_of({0, 3, 0, 40, 40, Volume::kDirectoryNode, 0})),
              "V: directory listed twice");

    std::string path = "file";
    for (int depth = 0; depth < 32; ++depth) {
        path = "d/" + path;
    }
    EXPECT_EQ(error_of(sample::write_volume({{path, {}}})), "");
    EXPECT_EQ(error_of(sample::write_volume({{"d/" + path, {}}})), "V: directory tree too deep");
}

// A name that would clear the screen of the terminal the disc tool lists it on, or forge a line, is
// left out with what lies below it, also where its control is one of UTF-8's (U+009B opens a
// terminal's command as ESC [ does); the rest of the disc reads, and bytes that are no UTF-8 (a
// name in another encoding) stay as they are.
TEST(Volume, LeavesOutWhatANameWithAControlCharacterHolds) {
    const Bytes part = sample::write_volume({{"race/\x1b[2J.bin", {}},
                                             {"race/a\nb.bin", {}},
                                             {"x\x7F/a.bin", {}},
                                             {"race/\xC2\x9B"
                                              "2J.bin",
                                              {}},
                                             {"\xC2\x85/a.bin", {}},
                                             {"race/caf\xC3\xA9.bin", {}},
                                             {"race/\x83\x41\x9B.bin", {}},
                                             {"race/brake.bin", {}}});
    sample::MemoryReader reader(part);
    const test::LogCapture log;
    const Volume volume(reader, 0, part.size(), "V");
    ASSERT_EQ(volume.entries().size(), 3u);
    EXPECT_EQ(volume.entries()[0].path, "race/brake.bin");
    EXPECT_EQ(volume.entries()[1].path, "race/caf\xC3\xA9.bin");
    EXPECT_EQ(volume.entries()[2].path, "race/\x83\x41\x9B.bin");
    EXPECT_EQ(log.warnings(),
              "V: 5 files and folders left out, their names hold a control character\n");
}

}  // namespace
}  // namespace trov
