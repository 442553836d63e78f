/*
 * Round-trips archives between write_zip, ZipArchive and the outside programs unzip and python3,
 * then changes single header bytes and checks the error that comes back. Archives reach the reader
 * as a file in a temporary folder or through a memory reader that takes over the bytes. The entry
 * list has to be filled first, by open or parse, before read or read_all can work on an entry. The
 * byte offsets count on write_zip adding no archive comment after the 22-byte end record.
 */
#include <gmock/gmock.h>

#include "disc/archive/zip_archive.h"
#include "disc/archive/zip_names.h"
#include "disc/archive/zip_writer.h"
#include "sample/disc/memory_reader.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using testing::HasSubstr;

/// The first entry's text, or the error that stood in the way.
std::string first_entry_of(Bytes zip) {
    std::string error;
    ZipArchive archive(std::make_unique<sample::MemoryReader>(std::move(zip)));
    if (!archive.parse(&error)) {
        return error;
    }
    // The limit of 1000 has room for the 100 bytes the tests store, but not for a size field
    // raised to 65636.
    const std::optional<Bytes> bytes = archive.read_all(archive.entries().at(0), 1000, &error);
    return bytes ? std::string(as_text(*bytes)) : error;
}

TEST(Zip, UnzipAndTheReaderAcceptWhatIsWritten) {
    const test::TempDir dir;
    // A whole number of pieces, all from a few bytes of input: the last comes with no input left.
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"big", Bytes(1 << 20, 'x')}, {"é/small", to_bytes("abc")}, {"empty", {}}};
    const std::string path = dir.write("a.zip", write_zip(files));
    const test::ProcessResult tested = test::run({"unzip", "-t", path});
    EXPECT_EQ(tested.status, 0) << tested.out;

    const auto archive = ZipArchive::open(path, nullptr);
    ASSERT_EQ(archive->entries().size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ZipArchive::Entry& entry = archive->entries()[i];
        EXPECT_EQ(entry.name, files[i].first);
        // Method 8 is Deflate and 0 is stored: the long run of one letter is compressed, the
        // 3-byte and the empty file are not.
        EXPECT_EQ(entry.method, i == 0 ? 8 : 0);
        EXPECT_TRUE(archive->read_all(entry, entry.size, nullptr) == files[i].second);
    }
    // The end record counts entries in 16 bits, so 65536 would wrap to 0 and has to throw instead.
    EXPECT_THROW(write_zip(std::vector<std::pair<std::string, Bytes>>(65536)), FormatError);
}

TEST(Zip, ReadsZip64AndOddNamesFromPython) {
    const test::TempDir dir;
    // Extra field 0x7075 carries a UTF-8 name and the CRC of the plain name it replaces; its
    // length 7 is 1 version byte, 4 of CRC and 2 for "é". Lowering ZIP64_LIMIT before the file
    // closes makes Python add ZIP64 records, and the 12 bytes of 0xFF blank the counts, size and
    // offset in the old end record, so the reader must take them from there. Swapping X for 0x82,
    // which is é in code page 437, keeps every offset.
    const char* script = R"(
import struct, sys, zipfile, zlib
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("./a\\b//c", "text" * 9)
    named = zipfile.ZipInfo("plain")
    named.extra = struct.pack("<HHBI", 0x7075, 7, 1, zlib.crc32(b"plain")) + "é".encode()
    z.writestr(named, "")
    link = zipfile.ZipInfo("link")
    link.create_system, link.external_attr = 3, 0o120777 << 16
    z.writestr(link, "target")
    z.writestr("X/", "")
    stale = zipfile.ZipInfo("kept")
    stale.extra = struct.pack("<HHBI", 0x7075, 7, 1, zlib.crc32(b"renamed")) + "é".encode()
    z.writestr(stale, "")
    mac_link = zipfile.ZipInfo("mac link")
    mac_link.create_system, mac_link.external_attr = 19, 0o120777 << 16
    z.writestr(mac_link, "target")
    z.comment = b"comment"
    zipfile.ZIP64_LIMIT = 1
data = bytearray(open(sys.argv[1], "rb").read().replace(b"X/", b"\x82/"))
end = data.rindex(b"PK\5\6")
data[end + 8:end + 20] = b"\xff" * 12
open(sys.argv[1], "wb").write(data + b"trailing")
)";
    ASSERT_EQ(test::run({"python3", "-c", script, dir.path("a.zip")}).err, "");
    std::string error;
    const auto archive = ZipArchive::open(dir.path("a.zip"), &error);
    ASSERT_TRUE(archive) << error;
    const std::vector<ZipArchive::Entry>& entries = archive->entries();
    EXPECT_EQ(entries.at(0).name, "a/b/c");
    EXPECT_EQ(archive->read_all(entries[0], 36, nullptr).value().size(), 36u);
    EXPECT_EQ(entries.at(1).name, "é");
    EXPECT_TRUE(entries.at(2).is_symlink);
    EXPECT_EQ(archive->read_all(entries[2], 6, nullptr), to_bytes("target"));
    EXPECT_EQ(entries.at(3).name, "é/");
    EXPECT_TRUE(entries[3].is_dir);
    // A Unicode name written for another name than the entry's own is stale.
    EXPECT_EQ(entries.at(4).name, "kept");
    EXPECT_FALSE(entries[4].is_symlink);
    // Creator 19 is macOS, whose upper attribute bits hold a Unix mode just as those of creator 3
    // do.
    EXPECT_TRUE(entries.at(5).is_symlink);
}

TEST(Zip, AnEntryHandsOnNoMoreThanItSaysItHolds) {
    Bytes zip = write_zip({{"f", Bytes(100, 'a')}});
    // The end record holds the central directory's offset at byte 16; in a directory record, byte
    // 24 starts the unpacked size.
    const std::size_t central = read_u32(zip, zip.size() - 22 + 16);
    zip[central + 24] = 50;  // its size, where it holds 100 bytes
    ZipArchive archive(std::make_unique<sample::MemoryReader>(std::move(zip)));
    ASSERT_TRUE(archive.parse(nullptr));
    std::size_t handed = 0;
    const ZipArchive::Sink count = [&](const std::uint8_t*, std::size_t bytes) {
        handed += bytes;
        return true;
    };
    std::string error;
    EXPECT_FALSE(archive.read(archive.entries().at(0), count, &error));
    EXPECT_THAT(error, HasSubstr("f: the archive is damaged"));
    // The sink gets data before the damage is known, so the bound must hold during the read and
    // not just in its result.
    EXPECT_LE(handed, 50u);
}

TEST(Zip, NamesWhatIsWrongWithAnArchive) {
    const Bytes good = write_zip({{"f", Bytes(100, 'a')}});
    const std::size_t end = good.size() - 22;
    const std::size_t central = read_u32(good, end + 16);
    const struct {
        std::size_t offset;
        std::uint8_t value;
        const char* error;
    } cases[] = {
        {end, 0, "not a .zip file"},
        {end + 4, 1, "split (multi-part)"},
        {end + 10, 2, "damaged .zip file"},
        {central + 8, 1, "password-protected"},
        {central + 10, 14, "f: compressed with a method other than Deflate"},
        {central + 16, 0, "f: the archive is damaged"},   // the checksum
        {central + 20, 2, "f: the archive is damaged"},   // the stream ends early
        {central + 24, 50, "f: the archive is damaged"},  // it holds more than it says
        {central + 26, 1, "f is too large"},
    };
    // The unchanged archive reads well, so each failure below comes from the one byte that was
    // replaced.
    EXPECT_EQ(first_entry_of(good), std::string(100, 'a'));
    for (const auto& one : cases) {
        Bytes bad = good;
        // Fields are little-endian: a 1 at central + 26 is the size's third byte, making 100 +
        // 65536 = 65636, over the helper's limit. A 2 at end + 10 claims two entries where the
        // directory has one.
        bad[one.offset] = one.value;
        EXPECT_THAT(first_entry_of(bad), HasSubstr(one.error)) << one.offset;
    }
}

TEST(Zip, OnlyStrictUtf8IsWellFormed) {
    EXPECT_TRUE(well_formed_utf8("a\xC3\xA9\xEF\xBF\xBD\xF4\x8F\xBF\xBF"));
    // In turn: an overlong slash, the surrogate U+D800, a value past U+10FFFF, a sequence cut
    // short and a continuation byte with no lead.
    for (const char* text : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x82"}) {
        EXPECT_FALSE(well_formed_utf8(text));
    }
}

}  // namespace
}  // namespace trov
