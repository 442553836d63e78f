/*
 * Checks the reading of IPU stills from the archive table up to the preview images. Archives are
 * built by hand to test the table, while pictures come from the sample writer and are decoded next
 * to an MPEG-2 stream made from the same source, by this decoder and by ffmpeg. The preview test
 * then loads a whole archive through a disc volume and looks at caching and weaving.
 */
#include <gtest/gtest.h>

#include "core/bytes/byte_writer.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "sample/disc/content.h"
#include "sample/video/ipu_writer.h"
#include "sample/video/stills.h"
#include "tests/support/format_error_of.h"
#include "tests/support/temp_dir.h"
#include "tests/video/mpeg/ffmpeg_video.h"
#include "video/movie/course_previews.h"
#include "video/movie/field_layout.h"
#include "video/movie/ipu_archive.h"
#include "video/mpeg/decoder.h"
#include "video/mpeg/ipu/ipu.h"

namespace trov::video {
namespace {

using test::format_error_of;

// Writes the tag, the entry count and the table, then pads to the wanted size. Offsets are written
// as given, so a test can pass ones that are out of order or out of range.
Bytes archive(std::initializer_list<std::pair<std::uint32_t, std::string>> entries,
              std::size_t size) {
    ByteWriter out;
    out.text("ipua");
    out.u32(static_cast<std::uint32_t>(entries.size()));
    for (const auto& [offset, name] : entries) {
        out.u32(offset);
        out.fixed_string(name, kIpuaNameSize);
    }
    out.pad_to(size);
    return out.take();
}

TEST(IpuArchive, SizesRunToTheNextPictureWhateverTheTableOrder) {
    const std::string longest(28, 'n');
    // The picture at 1000 runs to the end, 1500 - 1000 = 500, and the one at 40 runs to the next
    // offset, 1000 - 40 = 960. The entries keep their table order.
    const auto entries = parse_ipua(archive({{1000, "b"}, {40, longest}}, 1500));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].size, 500u);
    EXPECT_EQ(entries[1].size, 960u);
    EXPECT_EQ(entries[1].name, longest);

    EXPECT_EQ(format_error_of([] {
                  parse_ipua(archive({{1500, "x"}}, 1500));
              }),
              "ipua: entry offset past end");
    // The tag is complete, but only one byte of the four-byte count follows.
    EXPECT_EQ(format_error_of([] {
                  parse_ipua(Bytes{'i', 'p', 'u', 'a', 0});
              }),
              "read past end of buffer");
    EXPECT_EQ(format_error_of([] { parse_ipua(as_bytes("ipum")); }), "not an IPU archive (ipua)");
    Bytes counted = archive({}, 8);
    // This is the low byte of the little-endian count, so the table claims two entries in a file
    // that ends right after the count.
    counted[4] = 2;
    EXPECT_EQ(format_error_of([&] { parse_ipua(counted); }), "ipua: bad entry count");
}

TEST(IpuArchive, WeavingInterleavesTheHalves) {
    Frame frame;
    frame.width = 1;
    frame.height = 4;
    frame.y = {'A', 'B', 'C', 'D'};
    frame.cb = {1, 2};
    frame.cr = {3, 4};
    const Frame woven = weave_fields(frame);
    EXPECT_EQ(woven.y, (std::vector<std::uint8_t>{'A', 'C', 'B', 'D'}));
    // Each half has a single chroma row here, so interleaving one with one leaves the order as it
    // was.
    EXPECT_EQ(woven.cb, frame.cb);
}

TEST(IpuPicture, DecodesAsTheSameBlocksInAnMpeg2PictureAndAsFfmpegSeesThat) {
    const test::TempDir dir;
    for (const sample::CourseStill& still : sample::course_stills()) {
        SCOPED_TRACE(still.code);
        const Frame ipu = decode_ipum(sample::write_ipum(still.frame, still.coding));

        sample::IntraCoding frame_coding = still.coding;
        // The exact comparison needs both formats to carry the same blocks, so field DCT is off in
        // both. The still's own coding is decoded separately above and is held to a PSNR limit
        // instead.
        frame_coding.field_dct = false;
        const Frame ipu_frame_dct = decode_ipum(sample::write_ipum(still.frame, frame_coding));
        sample::Mpeg2IntraStream stream(still.frame.width, still.frame.height, 3, frame_coding);
        stream.add(still.frame);
        const Bytes es = stream.finish();
        Mpeg2Decoder decoder;
        decoder.push(es.data(), es.size());
        // Flushing tells the decoder that the stream has ended, so that the only picture is handed
        // out.
        decoder.flush();
        Frame mpeg2;
        ASSERT_TRUE(decoder.pop(mpeg2));
        EXPECT_EQ(ipu_frame_dct.y, mpeg2.y);
        EXPECT_EQ(ipu_frame_dct.cb, mpeg2.cb);
        EXPECT_EQ(ipu_frame_dct.cr, mpeg2.cr);

        const std::string path = dir.write(still.code + ".m2v", es);
        const std::vector<Frame> theirs =
            test::ffmpeg_frames(path, still.frame.width, still.frame.height);
        ASSERT_EQ(theirs.size(), 1u);
        // The coding loses detail, so the source can only be matched approximately: both decodes
        // must reach 35 dB against it.
        EXPECT_GE(test::compare_frames({still.frame}, theirs).min_psnr, 35.0);
        EXPECT_GE(test::compare_frames({still.frame}, {ipu}).min_psnr, 35.0);
    }
}

TEST(IpuPicture, RefusesDamage) {
    const sample::CourseStill still = sample::course_stills().front();
    Bytes picture = sample::write_ipum(still.frame, still.coding);
    Bytes cut(picture.begin(), picture.begin() + static_cast<std::ptrdiff_t>(picture.size() / 2));
    EXPECT_EQ(format_error_of([&] { decode_ipum(cut); }), "IPU: picture data truncated");
    // The flags sit in byte 16 of the header; the picture data behind it is still whole.
    picture[16] |= ipu_flags::kMpeg1Blocks;
    EXPECT_EQ(format_error_of([&] { decode_ipum(picture); }),
              "IPU: MPEG-1 style blocks are not supported");
    // The width is little-endian, so 0x00 and 0x20 make 0x2000. The MPEG-1 flag is still set,
    // which shows that the size is checked before the flags.
    picture[8] = 0;
    picture[9] = 0x20;  // 8192 wide
    EXPECT_EQ(format_error_of([&] { decode_ipum(picture); }), "IPU: bad size");
    EXPECT_EQ(format_error_of([&] { decode_ipum(as_bytes("ipum")); }), "not an IPU picture (ipum)");
}

TEST(CoursePreviews, PicturesAreDecodedOnceAndWovenOnlyWhenStacked) {
    sample::DiscContent content;
    content.add_file(CoursePreviews::kPath, sample::write_course_stills());
    const std::unique_ptr<Disc> disc = content.open();
    // The Vfs is given a pointer to the disc's volume, so the disc is kept alive alongside it.
    const Vfs vfs(&disc->volume());
    CoursePreviews previews;
    ASSERT_TRUE(previews.load(vfs));
    const RgbaImage* plain = previews.image("crestpark", false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->width, 320);
    // The same pointer means that the decoded picture was kept, and that asking again does not
    // move it.
    EXPECT_EQ(previews.image("crestpark", false), plain);
    const RgbaImage* asked_woven = previews.image("crestpark", true);
    // Plain and woven requests are stored apart, even where their pixels turn out equal.
    EXPECT_NE(asked_woven, plain);
    EXPECT_EQ(asked_woven->pixels, plain->pixels);  // not stacked, so left alone
    EXPECT_NE(previews.image("islanddirt", true)->pixels,
              previews.image("islanddirt", false)->pixels);
    EXPECT_EQ(previews.image("nowhere", false), nullptr);

    sample::DiscContent empty;
    const std::unique_ptr<Disc> bare = empty.open();
    // The object already holds entries from the first disc; a failed load must drop them rather
    // than leave the old list behind.
    EXPECT_FALSE(previews.load(Vfs(&bare->volume())));
    EXPECT_TRUE(previews.entries().empty());
}

}  // namespace
}  // namespace trov::video
