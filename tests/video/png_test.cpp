/*
 * Checks the PNG encoder and decoder against outside programs, so that a mistake both share cannot
 * hide. Files from the encoder are examined by pngcheck and ImageMagick, and the decoder must
 * agree with ImageMagick on files that ffmpeg made. The last test damages one header byte at a
 * time and expects a particular error.
 */
#include "video/png.h"

#include <gtest/gtest.h>

#include "core/color/rgba.h"
#include "tests/support/format_error_of.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace trov::video {
namespace {

using Pixels = std::vector<std::uint32_t>;

// Has ImageMagick write raw RGBA, 8 bits a channel, and reads every four bytes as one pixel in the
// layout of `pack_rgba`.
Pixels decoded_by_imagemagick(const std::string& path) {
    const std::string raw = test::run({"convert", path, "-depth", "8", "rgba:-"}).out;
    Pixels pixels;
    for (std::size_t at = 0; at < raw.size(); at += 4) {
        pixels.push_back(read_u32(as_bytes(raw), at));
    }
    return pixels;
}

TEST(Png, WrittenFilesSatisfyOutsideToolsAndMissingPixelsAreBlank) {
    const test::TempDir dir;
    // One pixel short of 2 by 2: the fourth comes out as 0 with alpha and as opaque black without.
    const Pixels three = {pack_rgba(10, 20, 30, 40), pack_rgba(15, 20, 25), pack_rgba(1, 2, 3)};
    const std::string rgba = dir.write("rgba.png", encode_png(2, 2, three));
    const std::string rgb = dir.write("rgb.png", encode_png_rgb(2, 2, three, 1));
    EXPECT_EQ(test::run({"pngcheck", rgba, rgb}).status, 0);
    EXPECT_EQ(decoded_by_imagemagick(rgba), (Pixels{three[0], three[1], three[2], 0}));
    // The RGB file has no alpha, so the 40 of the first pixel is lost and it reads back as opaque.
    EXPECT_EQ(decoded_by_imagemagick(rgb),
              (Pixels{pack_rgba(10, 20, 30), three[1], three[2], pack_rgba(0, 0, 0)}));
}

TEST(Png, ReadsEveryColourTypeAndFilter) {
    const test::TempDir dir;
    const std::string path = dir.path("in.png");
    for (const char* format : {"rgba", "rgb24", "gray", "ya8", "pal8"}) {
        for (const char* filter : {"sub", "avg", "paeth", "up"}) {
            const test::ProcessResult made =
                test::run({"ffmpeg", "-y", "-f", "lavfi", "-i", "testsrc2=size=22x14", "-frames:v",
                           "1", "-pix_fmt", format, "-pred", filter, path});
            ASSERT_EQ(made.status, 0) << made.err;
            // The second argument is the largest side accepted; a width of exactly 22 still
            // passes.
            EXPECT_EQ(decode_png(dir.read("in.png"), 22).pixels, decoded_by_imagemagick(path))
                << format << " " << filter;
        }
    }
}

TEST(Png, ReadsPackedPalettesWithTransparency) {
    const test::TempDir dir;
    const std::uint32_t red = pack_rgba(255, 0, 0);
    // Four different colours, one of them transparent, just fit a palette of 2 bits a pixel.
    const Pixels pixels = {red, 0, pack_rgba(0, 255, 0), red, pack_rgba(0, 0, 255)};
    test::run({"convert", dir.write("wide.png", encode_png(5, 1, pixels)), "-define",
               "png:bit-depth=2", "png8:" + dir.path("packed.png")});
    const Bytes packed = dir.read("packed.png");
    // Byte 24 of a PNG is its bit depth. Without this check an unpacked file would pass and test
    // nothing new.
    ASSERT_EQ(packed[24], 2) << "bit depth";
    EXPECT_EQ(decode_png(packed, 5).pixels, pixels);
}

TEST(Png, RefusesWhatItCannotRead) {
    // One byte to overwrite in a good file, and the error that must follow.
    struct Damage {
        std::size_t offset;
        std::uint8_t value;
        const char* message;
    };
    // The signature takes bytes 0 to 7 and the header chunk's length 8 to 11. Width ends at byte
    // 19 and height at 23, so a 9 makes the image wider than the limit of 8, and a 3 asks for a
    // row that the data does not hold.
    const Damage cases[] = {
        {1, 'Q', "PNG: bad signature"},
        {8, 0xFF, "PNG: truncated chunk"},
        {19, 9, "PNG: bad size"},
        {23, 3, "inflate failed or size mismatch"},
        {24, 16, "PNG: only 8-bit images (and 1/2/4-bit palettes) are supported"},
        {25, 5, "PNG: unknown colour type"},
        {28, 1, "PNG: interlaced images are not supported"},
        {37, 'x', "PNG: no image data"},
        {29, 0, ""},  // CRCs are not examined.
    };
    for (const Damage& damage : cases) {
        Bytes file = encode_png(2, 2, {});
        file[damage.offset] = damage.value;
        EXPECT_EQ(test::format_error_of([&] { decode_png(file, 8); }), damage.message);
    }
}

}  // namespace
}  // namespace trov::video
