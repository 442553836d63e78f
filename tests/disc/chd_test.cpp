/*
 * Has chdman pack generated sectors into CHD images and checks that ChdImage gives the same bytes
 * back. The fixture makes the sectors once per test, and its helpers wrap them as raw CD frames or
 * pass them to chdman as a plain file. Tests that expect a refusal rely on ChdImage::open throwing
 * after chdman itself has succeeded.
 */
#include <gmock/gmock.h>

#include <thread>

#include "core/bytes/byte_writer.h"
#include "disc/image/chd_image.h"
#include "tests/support/format_error_of.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using test::format_error_of;
using testing::StartsWith;

constexpr std::size_t kSectors = 400;  // far more hunks than the cache has slots

class Chd : public testing::Test {
protected:
    Chd() {
        ByteWriter out;
        while (out.size() < kSectors * 2048) {
            // Each word is its own offset, so sector 3 starts with 6144 and a read from the wrong
            // place cannot match.
            out.u32(out.size());
        }
        sectors_ = out.take();
    }

    std::unique_ptr<ChdImage> made_by(std::vector<std::string> command) {
        const std::string path = dir_.path("image.chd");
        command.insert(command.begin(), "chdman");
        // Images of one test share a path, so -f is needed to let chdman overwrite the previous
        // one.
        command.insert(command.end(), {"-o", path, "-f", "-np", "1"});
        const test::ProcessResult result = test::run(command);
        EXPECT_EQ(result.status, 0) << result.err;
        return ChdImage::open(File::open(path));
    }

    /// A CD of raw frames, each with the sector `offset` bytes in, after a pregap of `gap` frames.
    std::unique_ptr<ChdImage> raw_cd(const std::string& type, std::size_t offset, std::size_t gap) {
        ByteWriter out;
        for (std::size_t sector = 0; sector < kSectors; ++sector) {
            // Sector 1 with offset 16 and no gap starts at 2352 + 16 = 2368. The 0xEE filler shows
            // up in the comparison if a reader takes header or trailer bytes for user data.
            out.pad_to((gap + sector) * 2352 + offset, 0xEE);
            out.bytes(slice(sectors_, sector * 2048, 2048));
        }
        out.align(2352);
        dir_.write("cd.bin", out.data());
        // The index text is fixed at two seconds, which is 150 frames at 75 a second, so a gap
        // other than 0 or 150 would not match it.
        const std::string indexes =
            gap ? "INDEX 00 00:00:00\nINDEX 01 00:02:00\n" : "INDEX 01 00:00:00\n";
        return made_by(
            {"createcd", "-c", "cdzl", "-i",
             dir_.write("cd.cue", "FILE \"cd.bin\" BINARY\nTRACK 01 " + type + "\n" + indexes)});
    }

    test::TempDir dir_;
    Bytes sectors_;
};

TEST_F(Chd, FindsTheUserBytesOfRawCdFrames) {
    // User data follows 12 sync and 4 header bytes in MODE1; the MODE2 frames below have 8 more of
    // subheader, hence 24.
    EXPECT_TRUE(raw_cd("MODE1/2352", 16, 0)->read_at(0, sectors_.size()) == sectors_);
    const auto with_pregap = raw_cd("MODE2/2352", 24, 150);
    EXPECT_EQ(with_pregap->size(), sectors_.size());
    EXPECT_TRUE(with_pregap->read_at(0, sectors_.size()) == sectors_);
}

TEST_F(Chd, RefusesWhatIsNoDataDisc) {
    EXPECT_THAT(format_error_of([&] { raw_cd("AUDIO", 0, 0); }),
                StartsWith("This CHD's first track is not a data track (AUDIO): "));
    const std::string raw = dir_.write("disk.raw", sectors_);
    EXPECT_THAT(format_error_of([&] {
                    made_by({"createraw", "-i", raw, "-us", "512", "-hs", "4096", "-c", "zlib"});
                }),
                StartsWith("This CHD is not a CD or DVD image (unit size 512): "));
}

TEST_F(Chd, ServesSeveralThreadsThatKeepEvictingEachOther) {
    const auto image = made_by({"createraw", "-i", dir_.write("dvd.iso", sectors_), "-us", "2048",
                                "-hs", "4096", "-c", "zlib"});
    const auto read_around = [&](std::size_t stride) {
        for (std::size_t i = 0; i < 300; ++i) {
            // A read of 5000 bytes is longer than a 4096-byte hunk, so it spans two or three of
            // them; the modulus keeps its end within the image.
            const std::size_t offset = i * stride % (sectors_.size() - 5000);
            ASSERT_TRUE(
                std::ranges::equal(image->read_at(offset, 5000), slice(sectors_, offset, 5000)));
        }
    };
    {
        std::thread other(read_around, 77777);
        read_around(12345);
        other.join();
    }
    char byte = 0;
    // Reading nothing exactly at the end is allowed, while one byte there is already past it.
    image->read_at(image->size(), &byte, 0);
    EXPECT_THAT(format_error_of([&] { image->read_at(image->size(), &byte, 1); }),
                StartsWith("read past end of CHD "));
}

}  // namespace
}  // namespace trov
