// Streams from an outside encoder judge the tables and the picture layers: our frames must match
// ffmpeg's own decode of the same stream.

#include <gtest/gtest.h>

#include "core/files/host_files.h"
#include "tests/support/temp_dir.h"
#include "tests/video/mpeg/ffmpeg_video.h"
#include "video/mpeg/decoder.h"

namespace trov::video {
namespace {

// What one run over a stream leaves behind: the frames in the order they were popped, and the
// decoder's counters and last reason at the end.
struct Decoded {
    std::vector<Frame> frames;
    std::uint64_t slice_errors = 0;
    std::uint64_t skipped = 0;
    std::string fault;
};

/// In chunks of an odd size, so that start codes fall across chunk boundaries.
Decoded decode_stream(const Bytes& stream) {
    Decoded decoded;
    Mpeg2Decoder decoder;
    const auto drain = [&] {
        Frame frame;
        while (decoder.pop(frame)) {
            decoded.frames.push_back(frame);
        }
    };
    constexpr std::size_t kChunk = 1531;
    // The last chunk is whatever remains: 4000 bytes would go in as 1531, 1531 and 938.
    for (std::size_t at = 0; at < stream.size(); at += kChunk) {
        decoder.push(stream.data() + at, std::min(kChunk, stream.size() - at));
        drain();
    }
    // Pictures held back for display order come out only once the decoder knows that the stream
    // has ended, hence the second drain.
    decoder.flush();
    drain();
    // The counters are read after the last pop, because pop can itself decode further pictures and
    // still raise them.
    decoded.slice_errors = decoder.slice_errors;
    decoded.skipped = decoder.skipped_pictures;
    decoded.fault = decoder.fault;
    return decoded;
}

// One stream to encode. The encoder words are passed to ffmpeg as they are; filter is glued onto
// the source description, so a filter that is not empty has to begin with a comma. The name serves
// as file name and as test name.
struct Case {
    const char* name;
    int width;
    int height;
    int frames;
    std::vector<std::string> encoder;
    const char* filter = "";
};

std::string source(const Case& c) {
    return "testsrc2=size=" + std::to_string(c.width) + "x" + std::to_string(c.height) +
           ":rate=25" + c.filter;
}

std::string encode(const test::TempDir& dir, const Case& c) {
    const std::string path = dir.path(std::string(c.name) + ".m2v");
    std::vector<std::string> arguments = {"-f",      "lavfi",     "-i",
                                          source(c), "-frames:v", std::to_string(c.frames),
                                          "-c:v",    "mpeg2video"};
    // ffmpeg applies options to the next output named after them, so the case's own words must
    // come before the path.
    arguments.insert(arguments.end(), c.encoder.begin(), c.encoder.end());
    for (const char* word :
         {"-fflags", "+bitexact", "-flags:v", "+bitexact", "-threads", "1", "-f", "mpeg2video"}) {
        // Bit-exact mode and a single thread keep the encoded stream from varying between runs, so
        // a failure can be repeated.
        arguments.push_back(word);
    }
    arguments.push_back(path);
    test::ffmpeg_video(arguments);
    return path;
}

const char* kFlatMatrix =
    "8,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,"
    "16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,"
    "16,16";
// Runs from 16 to 79 with no value twice, so a matrix stored in the wrong scan order would scale
// coefficients wrongly and show up in the pictures. The flat one could not reveal that.
const char* kSteepMatrix =
    "16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,"
    "47,48,49,50,51,52,53,54,55,56,57,58,59,60,61,62,63,64,65,66,67,68,69,70,71,72,73,74,75,76,77,"
    "78,79";

// Some sizes and filters are chosen for a limit. 100 x 50 is no multiple of 16, so the coded 112 x
// 64 must be cropped. 2832 lines make 177 macroblock rows, more than the 175 that slice start
// codes 01 to AF can number, so the slices need the vertical position extension. In fast_motion
// the crop window jumps 29 pixels across and 17 down a frame, wrapping at 80 and 64, which calls
// for long vectors.
std::vector<Case> cases() {
    return {
        {"plain", 176, 144, 20, {"-bf", "2", "-g", "12"}},
        {"coding_tools",
         176,
         144,
         14,
         {"-bf", "2", "-intra_vlc", "1", "-non_linear_quant", "1", "-qmax", "28", "-alternate_scan",
          "1", "-dc", "10", "-b:v", "300k"},
         ",noise=alls=20:allf=t"},
        {"finest", 176, 144, 8, {"-bf", "2", "-dc", "11", "-qscale:v", "1"}},
        {"interlaced_dct", 176, 144, 12, {"-bf", "2", "-flags", "+ildct"}},
        {"closed_gop", 176, 144, 20, {"-bf", "2", "-g", "6", "-flags", "+cgop"}},
        {"user_matrices",
         176,
         144,
         10,
         {"-bf", "2", "-intra_matrix", kSteepMatrix, "-inter_matrix", kFlatMatrix}},
        {"fast_motion",
         176,
         144,
         16,
         {"-bf", "2", "-b:v", "600k"},
         ",crop=96:80:'mod(n*29,80)':'mod(n*17,64)',scale=176:144"},
        {"odd_size", 100, 50, 10, {"-bf", "2"}},
        {"standard_size", 720, 480, 4, {"-bf", "2"}},
        {"tall", 32, 2832, 3, {"-bf", "2"}},
    };
}

class Mpeg2AgainstFfmpeg : public testing::TestWithParam<Case> {};

TEST_P(Mpeg2AgainstFfmpeg, FramesMatchTheOutsideDecoder) {
    const Case& c = GetParam();
    const test::TempDir dir;
    const std::string path = encode(dir, c);
    const Decoded ours = decode_stream(*read_host_file(path));
    const std::vector<Frame> theirs = test::ffmpeg_frames(path, c.width, c.height);

    // Fatal, because the frames are compared in pairs by index below.
    ASSERT_EQ(ours.frames.size(), theirs.size());
    EXPECT_EQ(ours.slice_errors, 0u);
    EXPECT_EQ(ours.skipped, 0u);
    for (std::size_t i = 0; i < ours.frames.size(); ++i) {
        ASSERT_EQ(ours.frames[i].width, c.width);
        ASSERT_EQ(ours.frames[i].height, c.height);
        EXPECT_EQ(ours.frames[i].number, i);
    }
    const test::Likeness likeness = test::compare_frames(ours.frames, theirs);
    // Equality is not asked for: two inverse transforms may round differently, and predicted
    // pictures carry the difference on. For 8-bit samples 50 dB is a mean square error of about
    // 0.65.
    EXPECT_GE(likeness.min_psnr, 50.0);
    EXPECT_LE(likeness.max_difference, 8);
}

// googletest accepts only letters, digits and underscores in these names, and no name twice, which
// binds the name of each case.
INSTANTIATE_TEST_SUITE_P(Streams, Mpeg2AgainstFfmpeg, testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The ending shared by the expected reasons below; it has to match the decoder's wording to the
// letter.
constexpr const char* kTakes =
    "; the decoder takes MPEG-2 4:2:0 frame pictures with frame "
    "prediction, at most 4096 a side";

TEST(Mpeg2Unsupported, StreamsOfAnotherKindGiveNoFramesAndSayWhy) {
    const test::TempDir dir;
    const std::string mpeg1 = dir.path("one.m1v");
    test::ffmpeg_video({"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=25", "-frames:v", "6",
                        "-c:v", "mpeg1video", "-f", "mpeg1video", mpeg1});
    const Decoded one = decode_stream(*read_host_file(mpeg1));
    EXPECT_TRUE(one.frames.empty());
    // Each of the six pictures counts as skipped, although the stream as a whole is what the
    // decoder refuses.
    EXPECT_EQ(one.skipped, 6u);
    EXPECT_EQ(
        one.fault,
        std::string("MPEG-2: an MPEG-1 stream, without the sequence extension of MPEG-2") + kTakes);

    const std::string chroma = dir.path("chroma.m2v");
    test::ffmpeg_video({"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=25", "-frames:v", "4",
                        "-c:v", "mpeg2video", "-pix_fmt", "yuv422p", "-f", "mpeg2video", chroma});
    const Decoded wide = decode_stream(*read_host_file(chroma));
    EXPECT_TRUE(wide.frames.empty());
    // The byte position depends on what the encoder wrote, so only the text before it and the
    // ending are checked.
    EXPECT_EQ(wide.fault.rfind("MPEG-2: 4:2:2 chroma, in the unit of start code B5 at byte ", 0),
              0u)
        << wide.fault;
    EXPECT_TRUE(wide.fault.ends_with(kTakes)) << wide.fault;
}

TEST(Mpeg2Unsupported, APictureWithAFailedSliceIsNeverShown) {
    const test::TempDir dir;
    const std::string fields = dir.path("fields.m2v");
    // These flags let the encoder choose field prediction for each macroblock, so some slices fail
    // while others in the same stream decode.
    test::ffmpeg_video({"-f", "lavfi", "-i", "testsrc2=size=176x144:rate=25", "-frames:v", "8",
                        "-c:v", "mpeg2video", "-bf", "2", "-flags", "+ilme+ildct", "-f",
                        "mpeg2video", fields});
    const Decoded two = decode_stream(*read_host_file(fields));
    const std::vector<Frame> theirs = test::ffmpeg_frames(fields, 176, 144);
    // A picture that is withheld still yields a frame in its place, so index i means the same
    // picture in both lists.
    ASSERT_EQ(two.frames.size(), 8u);
    ASSERT_EQ(theirs.size(), 8u);
    EXPECT_GT(two.slice_errors, 0u);
    EXPECT_EQ(two.fault, std::string("MPEG-2: field/dual-prime prediction not supported") + kTakes);
    // Each frame is either the picture as the outside decoder has it, or the last whole one
    // again: never broken blocks.
    std::size_t stand_ins = 0;
    for (std::size_t i = 0; i < two.frames.size(); ++i) {
        const Frame& ours = two.frames[i];
        EXPECT_EQ(ours.number, i);
        // The test source moves from frame to frame, so a frame equal to the one before it is
        // taken for a repeat. Frame 0 has none before it and must match ffmpeg.
        if (i > 0 && ours.y == two.frames[i - 1].y && ours.cb == two.frames[i - 1].cb) {
            ++stand_ins;
            continue;
        }
        const test::Likeness likeness = test::compare_frames({ours}, {theirs[i]});
        EXPECT_GE(likeness.min_psnr, 50.0) << "frame " << i;
    }
    // Without at least one repeat, the loop would have tested only pictures that decoded whole.
    EXPECT_GT(stand_ins, 0u);
}

}  // namespace
}  // namespace trov::video
