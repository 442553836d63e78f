/*
 * Pushes generated pictures through PngStreamWriter and takes the written segments apart again,
 * chunk by chunk, to count and decode the PNG files in them. The order the tests rely on is start,
 * push, finish: pushed pictures may still be waiting to be written, so files and counts are
 * examined after finish. Pushing before a successful start or after finish is refused. A failed
 * write also refuses later pushes until the writer is started again.
 */
#include "video/export/png_stream_writer.h"

#include <gmock/gmock.h>

#include "core/files/host_files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "video/png.h"

namespace trov::video {
namespace {

using testing::ElementsAre;

// PNG stores its chunk lengths with the highest byte first. The bytes are widened before shifting
// so that a set top bit does not land in a sign bit.
std::uint32_t big_endian(ByteSpan bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

/// The whole PNG files of a segment, each from its signature to its end chunk.
std::vector<Bytes> pictures_of(ByteSpan segment) {
    std::vector<Bytes> pictures;
    std::size_t at = 0;
    while (at < segment.size()) {
        const std::size_t begin = at;
        at += kPngSignature.size();
        bool ended = false;
        // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes
        // is the least that can follow. The end chunk has no data and moves the position on by
        // exactly 12.
        while (!ended && at + 12 <= segment.size()) {
            const std::uint32_t length = big_endian(segment, at);
            ended = std::string_view(reinterpret_cast<const char*>(&segment[at + 4]), 4) == "IEND";
            at += 12 + std::size_t{length};
        }
        EXPECT_TRUE(ended) << "a picture cut short at byte " << begin;
        pictures.emplace_back(segment.begin() + static_cast<std::ptrdiff_t>(begin),
                              segment.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return pictures;
}

std::vector<std::uint32_t> frame(std::uint32_t width, std::uint32_t height, std::uint32_t seed) {
    std::vector<std::uint32_t> pixels(std::size_t{width} * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The product wraps at 32 bits by design; dropping the low 8 bits leaves 24 bits of colour
        // under an opaque alpha. With seed 0, pixel 1 is 40503 >> 8 = 158, giving 0xFF00009E.
        pixels[i] =
            0xFF000000u | static_cast<std::uint32_t>((seed * 2654435761u + i * 40503u)) >> 8;
    }
    return pixels;
}

std::vector<std::size_t> pictures_per_segment(const test::TempDir& dir, std::uint32_t files) {
    std::vector<std::size_t> counts;
    for (std::uint32_t n = 0; n < files; ++n) {
        counts.push_back(pictures_of(dir.read(PngStreamWriter::segment_name(n))).size());
    }
    return counts;
}

TEST(PngStream, SegmentsHoldTheirCountOfWholePicturesInPushOrder) {
    const test::TempDir dir;
    PngStreamWriter writer;
    ASSERT_TRUE(writer.start(dir.path(), 100, 1));
    for (std::uint32_t i = 0; i < 250; ++i) {
        ASSERT_TRUE(writer.push(4, 2, frame(4, 2, i)));
    }
    writer.finish();
    EXPECT_FALSE(writer.error());
    EXPECT_EQ(writer.files(), 3u);
    EXPECT_EQ(writer.frames_written(), 250u);
    // 250 pictures at 100 a file fill two segments and leave 50 for the third.
    EXPECT_THAT(pictures_per_segment(dir, 3), ElementsAre(100, 100, 50));
    EXPECT_FALSE(host_path_exists(dir.path(PngStreamWriter::segment_name(3))));

    const std::vector<Bytes> last = pictures_of(dir.read("frames-002.pngs"));
    const PngImage image = decode_png(last.back(), 16);
    // The last picture of the last segment must be push number 249, counted from 0, which shows
    // that waiting pictures are not reordered.
    EXPECT_EQ(image.pixels, frame(4, 2, 249));
    const std::string one = dir.write("one.png", last.front());
    EXPECT_EQ(test::run({"pngcheck", "-q", one}).status, 0);
}

TEST(PngStream, ZeroPerFileIsOneAndSizesMayChange) {
    const test::TempDir dir;
    PngStreamWriter writer;
    // Neither level of this folder exists yet, so start has to create both.
    ASSERT_TRUE(writer.start(dir.path("deeper/out"), 0, 6));
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{8, 8}, {3, 5}, {1, 1}};
    for (const auto& [w, h] : sizes) {
        ASSERT_TRUE(writer.push(w, h, frame(w, h, w)));
    }
    // Finishing at once still writes the three that wait.
    writer.finish();
    ASSERT_EQ(writer.files(), 3u);
    EXPECT_EQ(writer.frames_written(), 3u);
    for (std::uint32_t n = 0; n < 3; ++n) {
        const Bytes segment =
            read_host_file(dir.path("deeper/out/" + PngStreamWriter::segment_name(n))).value();
        // With one picture in each segment, the segment is itself a plain PNG file and can be
        // decoded whole.
        const PngImage image = decode_png(segment, 16);
        EXPECT_EQ(image.width, sizes[n].first);
        EXPECT_EQ(image.height, sizes[n].second);
    }
    EXPECT_FALSE(writer.push(1, 1, frame(1, 1, 0)));
}

TEST(PngStream, SegmentNamesCountFromZero) {
    EXPECT_EQ(PngStreamWriter::segment_name(0), "frames-000.pngs");
    EXPECT_EQ(PngStreamWriter::segment_name(42), "frames-042.pngs");
    // Three digits are a minimum width; larger numbers grow and are not cut.
    EXPECT_EQ(PngStreamWriter::segment_name(1000), "frames-1000.pngs");
}

TEST(PngStream, AFolderThatCannotBeMadeStartsNothing) {
    const test::TempDir dir;
    const std::string file = dir.write("taken", std::string_view("x"));
    PngStreamWriter writer;
    // The parent is a regular file, so the folder cannot be created.
    EXPECT_FALSE(writer.start(file + "/sub", 10, 1));
    EXPECT_FALSE(writer.push(1, 1, frame(1, 1, 0)));
    // Finishing a writer that did not start must simply return.
    writer.finish();
}

TEST(PngStream, AFullDiskFailsAndRefusesWhatFollows) {
    const test::TempDir dir;
    PngStreamWriter writer;
    ASSERT_TRUE(writer.start(dir.path(), 1000, 0));
    {
        // Uncompressed 64 x 64 pictures are some 12 KB each: the fourth passes the limit.
        const test::FileSizeLimit limit(40'000);
        bool refused = false;
        // Writing may lag behind pushing, so which push is refused first is not fixed; the loop
        // only sets an upper bound.
        for (std::uint32_t i = 0; i < 20 && !refused; ++i) {
            refused = !writer.push(64, 64, frame(64, 64, i));
        }
        // Finishing inside the scope keeps the limit in force while the remaining pictures are
        // written.
        writer.finish();
    }
    EXPECT_TRUE(writer.error());
    // Three pictures take at least 3 * 12288 = 36864 bytes of samples and four take 49152, which
    // is past 40000.
    EXPECT_LT(writer.frames_written(), 4u);
    EXPECT_FALSE(writer.push(1, 1, frame(1, 1, 0)));
    // A fresh start clears the failure.
    ASSERT_TRUE(writer.start(dir.path("again"), 1, 1));
    EXPECT_TRUE(writer.push(2, 2, frame(2, 2, 0)));
    writer.finish();
    EXPECT_FALSE(writer.error());
    EXPECT_EQ(writer.frames_written(), 1u);
}

}  // namespace
}  // namespace trov::video
