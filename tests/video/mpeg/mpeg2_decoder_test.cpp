#include "video/mpeg/decoder.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/video/mpeg/stream_builder.h"
#include "video/mpeg/codes/tables.h"
#include "video/mpeg/codes/vlc.h"

namespace trov::video {
namespace {

void append(Bytes& to, const Bytes& from) {
    to.insert(to.end(), from.begin(), from.end());
}

std::vector<Frame> decode_all(Mpeg2Decoder& decoder, const Bytes& stream, std::int64_t pts = -1) {
    decoder.push(stream.data(), stream.size(), pts);
    decoder.flush();
    std::vector<Frame> frames;
    Frame frame;
    while (decoder.pop(frame)) {
        frames.push_back(frame);
    }
    return frames;
}

TEST(Mpeg2Decoder, GreyPicturesAtOddSizesAndTimeStampsWithoutMarks) {
    Bytes stream = test::grey_sequence(100, 50);
    append(stream, test::picture_header(1));
    append(stream, test::picture_coding_extension(15));
    for (int row = 0; row < 4; ++row) {
        append(stream, test::grey_intra_slice(row, 7));
    }
    Mpeg2Decoder decoder;
    const std::vector<Frame> frames = decode_all(decoder, stream, 9000);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].width, 100);
    EXPECT_EQ(frames[0].height, 50);
    EXPECT_EQ(frames[0].y.size(), 5000u);
    EXPECT_EQ(frames[0].cb.size(), 50u * 25u);
    EXPECT_EQ(frames[0].pts, 9000);
    EXPECT_EQ(frames[1].pts, 9000 + 3600);  // 25 frames a second
    EXPECT_EQ(frames[0].y[0], 128);
    EXPECT_EQ(frames[0].cr[0], 128);
    EXPECT_EQ(decoder.slice_errors, 0u);
    EXPECT_EQ(decoder.frame_rate, 25.0);
}

TEST(Mpeg2Decoder, PicturesComeOutInDisplayOrder) {
    // I0 P1 B2 B3 P4 in decoding order; the B pictures show before the P picture they follow.
    Bytes stream = test::grey_sequence(32, 32);
    for (const int type : {2, 3, 3, 2}) {
        if (type == 2) {
            append(stream, test::skipped_p_picture(32, 32));
            continue;
        }
        append(stream, test::picture_header(3));
        append(stream, test::picture_coding_extension(1));
        for (int row = 0; row < 2; ++row) {
            test::BitWriter bits;
            bits.put(8, 5);
            bits.put(0, 1);
            bits.code("1 0010 1 1");  // forward, not coded, zero vector
            bits.code("1 0010 1 1");
            append(stream, test::start_code(static_cast<std::uint8_t>(row + 1), bits.bytes()));
        }
    }
    Mpeg2Decoder decoder;
    const std::vector<Frame> frames = decode_all(decoder, stream);
    std::string order;
    for (const Frame& frame : frames) {
        order += frame.type;
        EXPECT_EQ(frame.number, order.size() - 1);
    }
    EXPECT_EQ(order, "IBBPP");
    EXPECT_EQ(decoder.slice_errors, 0u);
}

TEST(Mpeg2Decoder, BPicturesWithOneReferenceNeedAClosedGroup) {
    const auto b_picture = [] {
        Bytes picture = test::picture_header(3);
        append(picture, test::picture_coding_extension(1));
        for (int row = 0; row < 2; ++row) {
            test::BitWriter bits;
            bits.put(8, 5);
            bits.put(0, 1);
            bits.code("1 010 1 1");  // backward, not coded, zero vector
            bits.code("1 010 1 1");
            append(picture, test::start_code(static_cast<std::uint8_t>(row + 1), bits.bytes()));
        }
        return picture;
    };
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        Bytes stream = test::sequence_header(32, 32);
        append(stream, test::sequence_extension());
        append(stream, test::group_of_pictures(closed));
        append(stream, test::picture_header(1));
        append(stream, test::picture_coding_extension(15));
        append(stream, test::grey_intra_slice(0, 2));
        append(stream, test::grey_intra_slice(1, 2));
        append(stream, b_picture());
        Mpeg2Decoder decoder;
        EXPECT_EQ(decode_all(decoder, stream).size(), closed ? 2u : 1u);
        EXPECT_EQ(decoder.skipped_pictures, closed ? 0u : 1u);
    }
}

// Each picture that is not decoded counts once; a header that is refused between pictures is
// no picture.
TEST(Mpeg2Decoder, SkippedPicturesAndDamageAreCountedNotThrown) {
    Mpeg2Decoder decoder;
    // A P picture with no reference, then a sequence header for 64 x 48 cut after its sizes.
    Bytes stream = test::sequence_header(32, 32);
    append(stream, test::sequence_extension());
    append(stream, test::skipped_p_picture(32, 32));
    append(stream, {0, 0, 1, 0xB3, 0x04, 0x00, 0x30, 0x13});
    // A P picture whose coding extension is cut short, and so are the slices after it.
    append(stream, test::picture_header(2));
    append(stream, {0, 0, 1, 0xB5, 0x81});
    append(stream, test::skipped_p_slice(0, 2));
    append(stream, {0, 0, 1, 0xB7});
    EXPECT_TRUE(decode_all(decoder, stream).empty());
    EXPECT_EQ(decoder.skipped_pictures, 2u);
    EXPECT_EQ(decoder.pictures, 0u);
    EXPECT_EQ(decoder.width, 32);  // the cut header changed nothing
}

// A picture that slices are missing from is not shown, nor what is predicted from it: the last
// whole picture stands in, and the decoder counts it and says why.
TEST(Mpeg2Decoder, APictureWithMissingSlicesIsNotShown) {
    Bytes stream = test::grey_sequence(32, 32);
    append(stream, test::picture_header(1));
    append(stream, test::picture_coding_extension(15));
    append(stream, test::grey_intra_slice(0, 2, 9));  // the second row of macroblocks is lost
    append(stream, test::skipped_p_picture(32, 32));
    append(stream, test::picture_header(1));
    append(stream, test::picture_coding_extension(15));
    append(stream, test::grey_intra_slice(0, 2, 9));
    append(stream, test::grey_intra_slice(1, 2, 9));
    Mpeg2Decoder decoder;
    const std::vector<Frame> frames = decode_all(decoder, stream);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[1].y, frames[0].y);
    EXPECT_EQ(frames[2].y, frames[0].y);
    EXPECT_NE(frames[3].y, frames[0].y);
    EXPECT_EQ(frames[3].y[16 * 32], frames[3].y[0]);  // the whole picture's second row is grey
    EXPECT_EQ(decoder.incomplete_pictures, 1u);
    EXPECT_EQ(decoder.slice_errors, 0u);
    EXPECT_EQ(decoder.fault.rfind("MPEG-2: 2 of the 4 macroblocks of a picture in no slice; ", 0),
              0u)
        << decoder.fault;
}

// A header that failed once is the reason only for a picture that lacks a header; a field picture
// after it is passed over as a field picture.
TEST(Mpeg2Decoder, APictureIsPassedOverForItsOwnReasonNotAnEarlierHeaders) {
    Mpeg2Decoder decoder;
    Bytes stream = test::grey_sequence(32, 32);
    append(stream, {0, 0, 1, 0xB8, 0x00});  // a group header cut after one byte
    append(stream, test::picture_header(1));
    Bytes field = test::picture_coding_extension(15);
    field[6] = static_cast<std::uint8_t>((field[6] & ~3) | 1);  // the top field alone
    append(stream, field);
    append(stream, test::grey_intra_slice(0, 2));
    append(stream, {0, 0, 1, 0xB7});
    EXPECT_EQ(decode_all(decoder, stream).size(), 1u);
    EXPECT_EQ(decoder.fault.rfind("MPEG-2: a field picture; ", 0), 0u) << decoder.fault;
}

TEST(Mpeg2Decoder, SequenceExtensionCountsOnlyStraightAfterItsHeader) {
    Bytes stream = test::grey_sequence(32, 32);
    // In the middle of a picture, a stray extension with a size extension must change nothing.
    append(stream, test::picture_header(1));
    append(stream, test::picture_coding_extension(15));
    append(stream, test::grey_intra_slice(0, 2));
    append(stream, test::sequence_extension(1, 1));
    append(stream, test::grey_intra_slice(1, 2));
    // A repeated header and extension do not add the size extension twice.
    append(stream, test::sequence_header(32, 32));
    append(stream, test::sequence_extension());
    Mpeg2Decoder decoder;
    const std::vector<Frame> frames = decode_all(decoder, stream);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].width, 32);
    EXPECT_EQ(decoder.width, 32);
    EXPECT_EQ(decoder.slice_errors, 0u);
}

TEST(Mpeg2Decoder, TakesPicturesOf4096ASideAndRefusesLargerOnesSayingWhy) {
    {
        // 4096 is 0 in the sequence header's 12 bits, and its extension carries the rest.
        Mpeg2Decoder decoder;
        const std::vector<Frame> frames = decode_all(decoder, test::grey_sequence(4096, 16));
        ASSERT_EQ(frames.size(), 1u) << decoder.fault;
        EXPECT_EQ(frames[0].width, 4096);
        EXPECT_EQ(frames[0].height, 16);
        EXPECT_EQ(decoder.fault, "");
    }
    Mpeg2Decoder decoder;
    EXPECT_TRUE(decode_all(decoder, test::grey_sequence(4097, 16)).empty());
    EXPECT_GE(decoder.skipped_pictures, 1u);
    EXPECT_FALSE(decoder.width > 4096);
    EXPECT_EQ(decoder.fault,
              "MPEG-2: a picture of 4097 x 16, too large, in the unit of start "
              "code B5 at byte 12; the decoder takes MPEG-2 4:2:0 frame pictures "
              "with frame prediction, at most 4096 a side");
}

TEST(Mpeg2Decoder, HalfPelVectorsInOneMacroblockPicturesStayInside) {
    // One macroblock wide and high: no room for the extra half-pel sample on either axis.
    Bytes stream = test::grey_sequence(16, 16);
    append(stream, test::skipped_p_picture(16, 16, 1, -1));
    append(stream, test::grey_sequence(16, 48));
    append(stream, test::skipped_p_picture(16, 48, -1, 1));
    Mpeg2Decoder decoder;
    const std::vector<Frame> frames = decode_all(decoder, stream);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(decoder.slice_errors, 0u);
    EXPECT_EQ(frames[3].y, frames[2].y);
}

TEST(Mpeg2Decoder, AtMostFourFramesWaitAndPopDecodesOn) {
    Bytes stream = test::grey_sequence(64, 32);
    for (int i = 0; i < 40; ++i) {
        append(stream, test::skipped_p_picture(64, 32));
    }
    Mpeg2Decoder decoder;
    decoder.push(stream.data(), stream.size());
    EXPECT_EQ(decoder.frames_out, 4u);
    decoder.flush();
    EXPECT_LE(decoder.frames_out, 6u);
    std::uint32_t count = 0;
    Frame frame;
    while (decoder.pop(frame)) {
        EXPECT_EQ(frame.number, count);
        ++count;
    }
    EXPECT_EQ(count, 41u);
}

TEST(Mpeg2Decoder, PopKeepsTheCallersFrameWhenNothingWaits) {
    Mpeg2Decoder decoder;
    Frame frame;
    frame.width = 7;
    EXPECT_FALSE(decoder.pop(frame));
    EXPECT_EQ(frame.width, 7);
}

TEST(Mpeg2Decoder, ResetForgetsPicturesButKeepsTheSequence) {
    Mpeg2Decoder decoder;
    decode_all(decoder, test::grey_sequence(32, 32));
    decoder.reset();
    // Without a fresh I picture, a P picture has nothing to predict from.
    const std::vector<Frame> frames = decode_all(decoder, test::skipped_p_picture(32, 32));
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(decoder.has_sequence);
    EXPECT_EQ(decoder.width, 32);
}

TEST(FrameToRgba, BlackAndWhiteAtTheRangeEnds) {
    Frame frame;
    frame.width = 2;
    frame.height = 1;
    frame.y = {16, 235};
    frame.cb = {128};
    frame.cr = {128};
    EXPECT_EQ(frame_to_rgba(frame), (std::vector<std::uint32_t>{0xFF000000u, 0xFFFFFFFFu}));
    EXPECT_TRUE(frame_to_rgba(Frame{}).empty());
}

TEST(MpegTables, ScansArePermutationsAndFaultyCodeListsAreRefused) {
    for (const auto* scan : {&kZigzagScan, &kAlternateScan}) {
        std::array<bool, 64> seen{};
        for (const std::uint8_t position : *scan) {
            seen[position] = true;
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 64);
    }
    const VlcCode overlapping[] = {{"1", 1}, {"10", 2}};
    EXPECT_THROW(build(4, overlapping), std::logic_error);
    const VlcCode long_code[] = {{"00001", 1}};
    EXPECT_THROW(build(4, long_code), std::logic_error);
    DctTable table{};
    EXPECT_THROW(dct_fill(table, "1111 1111 111", 0, 1), std::logic_error);
}

}  // namespace
}  // namespace trov::video
