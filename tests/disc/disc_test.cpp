/*
 * Opens disc images built in memory or written to a temporary folder, and checks what Disc reports
 * about them and reads from them. An image passes from a reader through the ISO file systems to
 * the volume, whose entries text_at looks up by path. Where a part is damaged, the tests tell
 * apart a disc that opens with a warning from one that is refused with an error. The last test
 * leaves discs aside and decodes program files with CoreImage.
 */
#include "disc/disc.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "core/files/host_files.h"
#include "disc/files/core_image.h"
#include "sample/disc/content.h"
#include "sample/disc/memory_reader.h"
#include "tests/support/format_error_of.h"
#include "tests/support/log_capture.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using sample::DiscContent;
using test::format_error_of;
using testing::HasSubstr;
using testing::StartsWith;

std::unique_ptr<Disc> open_image(Bytes image) {
    return Disc::open(std::make_unique<sample::MemoryReader>(std::move(image)));
}

std::string text_at(const Disc& disc, const std::string& path) {
    const Volume::Entry* entry = disc.volume().find(path);
    // A missing path becomes a plain word, so a failed lookup shows as a text mismatch and not as
    // a null dereference.
    return entry ? std::string(as_text(disc.volume().read(*entry))) : "missing";
}

Bytes volume_of(const std::map<std::string, std::string>& texts) {
    sample::VolumeFiles files;
    for (const auto& [path, text] : texts) {
        files[path] = {to_bytes(text), sample::Storage::gzip};
    }
    return sample::write_volume(files);
}

TEST(Disc, IdentifiesTheSampleReleases) {
    const test::LogCapture log;
    const DiscInfo ntsc = DiscContent().open()->info();
    EXPECT_EQ(ntsc.serial, "TROV_000.01");
    EXPECT_TRUE(ntsc.verified);
    EXPECT_EQ(ntsc.key, "us");
    const DiscInfo pal = DiscContent(sample::pal_variant()).open()->info();
    EXPECT_EQ(pal.region_data.to_text(), "eu");
    EXPECT_EQ(pal.key, "eu");
    EXPECT_NE(pal.files, ntsc.files);
    // Checked before the third variant is opened, so this speaks for the first two discs alone.
    EXPECT_EQ(log.warnings(), "");

    const DiscInfo vexlin = DiscContent(sample::vexlin_variant()).open()->info();
    EXPECT_EQ(vexlin.region_data, sample::vexlin_variant().region);
    EXPECT_EQ(vexlin.title, "Duvaro Vexlin sample disc");
    EXPECT_EQ(vexlin.key, "TROV-00003");
}

TEST(Disc, WithoutItsProgramTheRegionComesFromTheSerialThenTheVideoMode) {
    const struct {
        const char* system_cnf;
        Region region;
        const char* key;
    } cases[] = {
        {"BOOT2 = cdrom0:\\SLPS_000.00;1\nVMODE = PAL", Region::ntsc_j, "SLPS-00000"},
        {"BOOT2 = AB.CD_E+F\nVMODE = PAL", Region::pal, "ABCD-E_F"},
        {"", Region::ntsc_u, "disc-"},
    };
    for (const auto& one : cases) {
        const test::LogCapture log;
        sample::IsoFiles root = DiscContent().root_files();
        // Text in place of the program makes its decoding fail, which must cost a warning and not
        // the whole disc.
        root["CORE.ZV3"] = to_bytes("not a program");
        root["SYSTEM.CNF"] = to_bytes(one.system_cnf);
        const DiscInfo info = open_image(sample::write_iso("X", root))->info();
        // SLPS in the serial outranks VMODE = PAL and gives ntsc_j; AB.CD names no known region,
        // so there the video mode decides.
        EXPECT_EQ(info.region, one.region) << one.system_cnf;
        // The key drops the dot and turns the first underscore into a hyphen, SLPS_000.00 becoming
        // SLPS-00000; a plus sign becomes an underscore.
        EXPECT_THAT(info.key, StartsWith(one.key));
        EXPECT_EQ(info.title, "Unverified Duvaro 3 disc");
        EXPECT_THAT(log.warnings(), HasSubstr("CORE.ZV3: bad header"));
        EXPECT_EQ(log.warnings().find("region not recognised") != std::string::npos,
                  one.region == Region::ntsc_u);
    }
}

TEST(Disc, SaysWhyAFileIsNoDisc) {
    const test::TempDir dir;
    const auto error_of = [&](ByteSpan image) {
        return format_error_of([&] { Disc::open(dir.write("x.iso", image)); });
    };
    EXPECT_EQ(error_of({}), "image too small to be ISO9660");
    // The descriptor belongs in sector 16, bytes 32768 to 34815, so 40000 bytes are long enough to
    // look there but hold no signature.
    EXPECT_EQ(error_of(Bytes(40000)), "no ISO9660 primary volume descriptor");
    // The first eight bytes are the CHD signature, which sends the file to the CHD reader before
    // ISO checks apply.
    EXPECT_THAT(error_of(as_bytes("MComprHD, and no more")), StartsWith("Could not open CHD "));
    sample::IsoFiles foreign = DiscContent().root_files();
    // The name is still there, but its content is no volume, and that counts as missing too.
    foreign["ZV3.VOL"] = Bytes(100, 1);
    EXPECT_EQ(error_of(sample::write_iso("OTHER", foreign)),
              "This does not look like a Duvaro 3 disc image (CORE.ZV3 / ZV3.VOL missing).");
    EXPECT_EQ(format_error_of([] { Disc::open("/no/such.iso"); }),
              "Could not open file: /no/such.iso");
    // A pipe with no writer would hold the opening for good.
    const std::string pipe = dir.path("pipe.iso");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(format_error_of([&] { Disc::open(pipe); }), "Could not open file: " + pipe);
}

TEST(Disc, ACutImageOpensWithAWarningAndFailsWhereItEnds) {
    DiscContent content;
    content.add_file("a", to_bytes("early"));
    content.add_file("z.pss", Bytes(50000));
    Bytes image = content.image();
    // The cut falls within the 50000 bytes of z.pss, so "a" stays readable and the error waits
    // until the missing bytes are asked for.
    image.resize(image.size() - 10000);
    const auto disc = open_image(image);
    EXPECT_THAT(disc->info().warning, StartsWith("This disc image is incomplete ("));
    EXPECT_EQ(text_at(*disc, "a"), "early");
    EXPECT_THAT(format_error_of([&] { text_at(*disc, "z.pss"); }), StartsWith("read past end of "));
}

TEST(Disc, JoinsVolumePartsAcrossLayersWithTheMainOneFirst) {
    sample::IsoFiles first = DiscContent().root_files();
    first.erase("ZV3.VOL");
    first["A.VOL"] = volume_of({{"shared", "small"}, {"second", "small"}});
    first["B.VOL"] = volume_of({{"shared", "large"}, {"second", "large"}, {"only/here", "large"}});
    Bytes image = sample::write_iso("LAYER0", first);
    const Bytes second =
        sample::write_iso("LAYER1", {{"ZV3.VOL", volume_of({{"shared", "main"}})}});
    // The second layer follows the first directly, with its own descriptors, and has to be found
    // behind the end of the first file system.
    image.insert(image.end(), second.begin(), second.end());

    const auto disc = open_image(image);
    EXPECT_EQ(disc->file_systems().size(), 2u);
    EXPECT_EQ(disc->info().warning, "");
    EXPECT_EQ(text_at(*disc, "shared"), "main");
    // ZV3.VOL wins although it sits on the second layer; after it, the larger B.VOL goes before
    // A.VOL.
    EXPECT_EQ(text_at(*disc, "second"), "large");
    EXPECT_EQ(disc->volume().entries().size(), 3u);
    // Extra leading slashes and letter case do not matter in a lookup.
    EXPECT_TRUE(disc->find_file("//system.cnf"));
}

TEST(Disc, AgreesWithXorrisoInBothDirections) {
    const test::TempDir dir;
    DiscContent content;
    content.add_file("dir/file", to_bytes("content"));
    const std::string ours = dir.write("ours.iso", content.image());
    // The -osirrox option permits copying out of the image. The extracted tree is also the input
    // for the second half, so this step must succeed first.
    ASSERT_EQ(
        test::run({"xorriso", "-osirrox", "on", "-indev", ours, "-extract", "/", dir.path("root")})
            .status,
        0);
    for (const auto& [name, bytes] : content.root_files()) {
        EXPECT_EQ(dir.read("root/" + name), bytes) << name;
    }
    ASSERT_EQ(
        test::run({"xorriso", "-as", "mkisofs", "-o", dir.path("theirs.iso"), dir.path("root")})
            .status,
        0);
    EXPECT_EQ(text_at(*Disc::open(dir.path("theirs.iso")), "dir/file"), "content");
}

Bytes program_of(std::initializer_list<std::pair<std::uint32_t, std::string_view>> segments) {
    ByteWriter out;
    // The segment count sits at byte 260 and the entry address at 264; from 268 on, each segment
    // is an address, a size and its bytes.
    out.pad_to(260);
    out.u32(segments.size());
    out.u32(0x1234);
    for (const auto& [address, text] : segments) {
        out.u32(address);
        out.u32(text.size());
        out.text(text);
    }
    return sample::pack_program(out.data());
}

TEST(CoreImage, LaysSegmentsOutFlatAndRefusesWhatNoConsoleCouldHold) {
    const CoreImage image =
        CoreImage::decode(program_of({{0x106, "cd"}, {0x100, "abxx"}, {0x102, "Z"}}));
    EXPECT_EQ(image.base, 0x100u);
    EXPECT_EQ(image.entry, 0x1234u);
    // Offsets count from the lowest address, 0x100. Segments are laid down in file order, so "Z"
    // at 0x102 overwrites an x of "abxx"; the gap at 0x104 is zeroed and "cd" lands at offset 6.
    // The explicit length 8 keeps the view from ending at the first zero.
    EXPECT_EQ(as_text(image.bytes), std::string_view("abZx\0\0cd", 8));

    // The first program spans one byte more than 32 MiB. In the second, 0xFFFFFFFE + 5 wraps to 3
    // in 32 bits, so an end computed that way would seem to lie below the start.
    for (const Bytes& file : {program_of({{0, "a"}, {32 << 20, "b"}}),
                              program_of({{0xFFFFFFF0, "a"}, {0xFFFFFFFE, "wraps"}})}) {
        EXPECT_EQ(format_error_of([&] { CoreImage::decode(file); }),
                  "CORE.ZV3: segments out of range");
    }
}

}  // namespace
}  // namespace trov
