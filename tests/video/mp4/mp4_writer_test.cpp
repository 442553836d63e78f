/*
 * Checks the choice of bit rate, the conversion from RGBA to NV12 and the life of a recording in
 * Mp4Writer. Most writer tests plug in FakeEncoder through a factory, so that a Log shows which
 * frames and sound blocks arrived and whether the encoder was closed. A recording runs from
 * start() through push() and push_audio() to finish(), and the records of frames and sound are
 * read after finish(). The last tests use the build's own encoder, if there is one, and let
 * ffprobe and ffmpeg judge the file.
 */
#include "video/mp4/mp4_writer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <stdexcept>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "video/export/png_stream_writer.h"
#include "video/mp4/nv12.h"

namespace trov::video {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Mp4Bitrate, AQuarterBitAPixelKeptInRange) {
    // 1920 * 1080 * 60 / 4 is 31,104,000. The next two cases work out to 576,000 and 248,832,000
    // and are held to the limits of 4 and 150 million; a rate of 0 also ends at the lower limit.
    EXPECT_EQ(mp4_bitrate(1920, 1080, 60), 31'104'000u);
    EXPECT_EQ(mp4_bitrate(320, 240, 30), 4'000'000u);
    EXPECT_EQ(mp4_bitrate(3840, 2160, 120), 150'000'000u);
    EXPECT_EQ(mp4_bitrate(1280, 720, 0), 4'000'000u);
}

std::vector<std::uint8_t> nv12_of(std::uint32_t width, std::uint32_t height,
                                  const std::vector<std::uint32_t>& rgba) {
    // A chroma row holds U and V in turn and is as wide as a luma row, with one such row for every
    // two picture rows, rounded up. The fill 0xEE is no expected value in these tests, so a byte
    // left unwritten shows.
    std::vector<std::uint8_t> out(width * height + width * ((height + 1) / 2), 0xEE);
    rgba_to_nv12(width, height, rgba, out);
    return out;
}

TEST(Nv12, Bt709LimitedRange) {
    struct Case {
        std::uint32_t rgba;
        std::uint8_t y, u, v;
    };
    // Red is in the lowest byte of a pixel, so 0xFF0000FF is opaque red. Its luma is 16 + 219 *
    // 0.2126, about 63, and its V reaches the limit of 240.
    const Case cases[] = {
        {0xFFFFFFFF, 235, 128, 128}, {0xFF000000, 16, 128, 128}, {0xFF0000FF, 63, 102, 240}};
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> out = nv12_of(2, 2, std::vector<std::uint32_t>(4, c.rgba));
        // A picture of 2 by 2 gives four luma bytes and a single pair of U and V.
        EXPECT_THAT(out, ElementsAre(c.y, c.y, c.y, c.y, c.u, c.v)) << std::hex << c.rgba;
    }
}

TEST(Nv12, AnOddLastRowStandsInForTheOneBelow) {
    // Two columns, three rows: the second chroma row averages the last row with itself.
    const std::vector<std::uint32_t> rgba = {0xFF000000, 0xFF000000, 0xFF000000,
                                             0xFF000000, 0xFF0000FF, 0xFF0000FF};
    const std::vector<std::uint8_t> out = nv12_of(2, 3, rgba);
    // 2 * 3 luma bytes and two chroma rows of 2 bytes.
    ASSERT_EQ(out.size(), 10u);
    // The first pair is from the two black rows and the second from the red row alone. Averaging
    // red with the black row above would give about 115 and 184 instead.
    EXPECT_THAT(std::vector(out.begin() + 6, out.end()), ElementsAre(128, 128, 102, 240));
}

/// Keeps what the writer hands it.
struct Log {
    std::vector<std::uint64_t> frames;
    std::vector<std::uint64_t> positions;
    // Counts single values, so a stereo block of 800 sample pairs is noted as 1600.
    std::vector<std::size_t> block_sizes;
    // The first luma byte tells the grey pictures apart, which shows that contents and not just
    // numbers arrive in order.
    std::vector<std::uint8_t> first_luma;
    Mp4Writer::Settings settings;
    bool closed = false;
};

// Answers as an encoder would: an empty text means success, and any text given for open() makes it
// a refusal. It can also throw at one chosen frame.
class FakeEncoder final : public Mp4Writer::Encoder {
public:
    FakeEncoder(Log& log, std::string open_text, int throw_at)
        : log_(log), open_text_(std::move(open_text)), throw_at_(throw_at) {}

    std::string open(const Mp4Writer::Settings& settings) override {
        log_.settings = settings;
        return open_text_;
    }
    std::string write(std::span<const std::uint8_t> nv12, std::uint64_t frame) override {
        // The throw comes before the frame is noted, so the log holds just the frames that were
        // accepted. The default of -1 matches no frame number used here.
        if (static_cast<int>(frame) == throw_at_) {
            throw std::runtime_error("the encoder ran out of memory");
        }
        log_.frames.push_back(frame);
        log_.first_luma.push_back(nv12[0]);
        return {};
    }
    std::string write_audio(std::span<const std::int16_t> samples,
                            std::uint64_t position) override {
        log_.positions.push_back(position);
        log_.block_sizes.push_back(samples.size());
        return {};
    }
    std::string close() override {
        log_.closed = true;
        return {};
    }

private:
    // Held by reference, so the Log must outlive the writer; the tests declare it first for that
    // reason.
    Log& log_;
    std::string open_text_;
    int throw_at_;
};

Mp4Writer::EncoderFactory fake(Log& log, std::string open_text = {}, int throw_at = -1) {
    // The text and the number are copied because the factory is called after fake() has returned,
    // while the log is shared with the test.
    return [&log, open_text, throw_at] {
        return std::make_unique<FakeEncoder>(log, open_text, throw_at);
    };
}

std::vector<std::uint32_t> grey(std::uint32_t width, std::uint32_t height, std::uint8_t level) {
    // The multiplication puts the level into all three colour bytes: level 50 gives 0xFF323232.
    return std::vector<std::uint32_t>(std::size_t{width} * height, 0xFF000000u | level * 0x010101u);
}

TEST(Mp4Writer, EverythingQueuedIsEncodedInOrderBeforeTheFileCloses) {
    Log log;
    Mp4Writer writer(fake(log));
    // An odd size is cut to the even one below, as the chroma planes need, and a rate of 0 becomes
    // 60. The frames pushed later must have the size that was settled, not the size asked for.
    ASSERT_TRUE(writer.start("out.mp4", 1281, 721, 0, 5'000'000, true));
    EXPECT_EQ(log.settings.width, 1280u);
    EXPECT_EQ(log.settings.height, 720u);
    EXPECT_EQ(log.settings.fps, 60);
    for (std::uint8_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(writer.push(1280, 720, grey(1280, 720, static_cast<std::uint8_t>(i * 50))));
        ASSERT_TRUE(writer.push_audio(std::vector<std::int16_t>(1600)));
    }
    writer.finish();
    EXPECT_FALSE(writer.error());
    EXPECT_EQ(writer.frames_written(), 5u);
    EXPECT_THAT(log.frames, ElementsAre(0, 1, 2, 3, 4));
    // Grey level L becomes 16 + L * 219 / 255, so 50 gives 58.9, rounded to 59, and 200 gives 188.
    EXPECT_THAT(log.first_luma, ElementsAre(16, 59, 102, 145, 188));
    // Positions count sample pairs: 1600 values in stereo move the position on by 800.
    EXPECT_THAT(log.positions, ElementsAre(0, 800, 1600, 2400, 3200));
    EXPECT_TRUE(log.closed);
}

TEST(Mp4Writer, WithoutSoundBlocksAreTakenAndDropped) {
    Log log;
    Mp4Writer writer(fake(log));
    ASSERT_TRUE(writer.start("out.mp4", 64, 48, 30, 4'000'000, false));
    // A caller need not know whether the recording has sound: the block is accepted, yet the
    // encoder never gets it.
    EXPECT_TRUE(writer.push_audio(std::vector<std::int16_t>(1600)));
    EXPECT_TRUE(writer.push_audio({}));
    writer.finish();
    EXPECT_TRUE(log.positions.empty());
}

TEST(Mp4Writer, RefusalsAndFailuresCarryTheirTexts) {
    Log log;
    Mp4Writer writer(fake(log));
    // A width of 1 is cut to 0. This refusal gives a text but does not set error(), unlike the
    // refusal by an encoder further down.
    EXPECT_FALSE(writer.start("out.mp4", 1, 720, 30, 4'000'000, false));
    EXPECT_EQ(writer.error_text(), "no size");
    EXPECT_FALSE(writer.error());
    // No recording is running, so the push is turned away.
    EXPECT_FALSE(writer.push(0, 0, {}));

    // The same writer can be started again after a refused start.
    ASSERT_TRUE(writer.start("out.mp4", 1281, 721, 30, 4'000'000, false));
    // The recording runs at 1280 by 720, so even a frame of the size passed to start() is wrong.
    EXPECT_FALSE(writer.push(1281, 721, grey(1281, 721, 0)));
    EXPECT_TRUE(writer.error());
    EXPECT_EQ(writer.error_text(), "a frame of another size");
    // The failure lasts: a frame of the right size no longer helps.
    EXPECT_FALSE(writer.push(1280, 720, grey(1280, 720, 0)));
    writer.finish();

    Log refused;
    Mp4Writer closed(fake(refused, "the video input was refused"));
    EXPECT_FALSE(closed.start("out.mp4", 64, 48, 30, 4'000'000, true));
    EXPECT_TRUE(closed.error());
    EXPECT_EQ(closed.error_text(), "the video input was refused");
    // The encoder is closed even when its open() refused.
    EXPECT_TRUE(refused.closed);
    EXPECT_FALSE(closed.push_audio(std::vector<std::int16_t>(2)));
}

TEST(Mp4Writer, AThrowOnTheWriterThreadFailsTheRecording) {
    Log log;
    Mp4Writer writer(fake(log, {}, 2));
    ASSERT_TRUE(writer.start("out.mp4", 64, 48, 30, 4'000'000, false));
    bool refused = false;
    for (int i = 0; i < 20 && !refused; ++i) {
        // push() can return before its frame is encoded, so the throw at frame 2 shows at some
        // later push. How many pushes that takes depends on timing, which is why the loop has a
        // limit and the outcome is not asserted.
        refused = !writer.push(64, 48, grey(64, 48, 0));
    }
    writer.finish();
    EXPECT_TRUE(writer.error());
    EXPECT_EQ(writer.error_text(), "the encoder ran out of memory");
    // Frames 0 and 1 went through before the throw.
    EXPECT_EQ(writer.frames_written(), 2u);
    EXPECT_TRUE(log.closed);
}

TEST(Mp4Writer, TheBuildsEncoderWritesAFileThatFfmpegReads) {
    if (!Mp4Writer::available()) {
        GTEST_SKIP() << "this build has no MP4 encoder";
    }
    const test::TempDir dir;
    // A file already lies at the path, so the test also covers writing over it.
    const std::string path = dir.write("clip.mp4", std::string_view("an old file"));
    Mp4Writer writer;
    ASSERT_TRUE(writer.start(path, 160, 120, 30, mp4_bitrate(160, 120, 30), true))
        << writer.error_text();
    for (std::uint32_t i = 0; i < 45; ++i) {
        ASSERT_TRUE(writer.push(160, 120, grey(160, 120, static_cast<std::uint8_t>(i * 5))));
        // 3200 values are 1600 stereo pairs, the sound of one picture at 48000 / 30.
        std::vector<std::int16_t> tone(3200);
        for (std::size_t s = 0; s < tone.size(); ++s) {
            // s / 2 gives both channels the same value, and i * 1600 carries the ramp on from
            // block to block. It runs from -10000 to 9800 every 100 pairs.
            tone[s] = static_cast<std::int16_t>((s / 2 + i * 1600) % 100 * 200 - 10000);
        }
        ASSERT_TRUE(writer.push_audio(std::move(tone)));
    }
    writer.finish();
    ASSERT_FALSE(writer.error()) << writer.error_text();
    EXPECT_EQ(writer.frames_written(), 45u);

    const test::ProcessResult video = test::run(
        {"ffprobe", "-v", "error", "-select_streams", "v", "-count_frames", "-of", "csv=p=0",
         "-show_entries",
         "stream=codec_name,profile,width,height,pix_fmt,color_range,color_space,color_transfer,"
         "color_primaries,r_frame_rate,nb_read_frames",
         path});
    EXPECT_EQ(video.out, "h264,High,160,120,yuv420p,tv,bt709,bt709,bt709,30/1,45\n") << video.err;
    const test::ProcessResult audio =
        test::run({"ffprobe", "-v", "error", "-select_streams", "a", "-of", "csv=p=0",
                   "-show_entries", "stream=codec_name,sample_rate,channels,duration", path});
    // 45 pictures at 30 a second last 1.5 seconds; the text stops there so that further decimals
    // may vary.
    EXPECT_THAT(audio.out, HasSubstr("aac,48000,2,1.5")) << audio.err;
    const test::ProcessResult decode =
        test::run({"ffmpeg", "-v", "error", "-i", path, "-f", "null", "-"});
    EXPECT_EQ(decode.status, 0);
    // ffmpeg can report damaged data and still exit with 0, so its error output has to be empty as
    // well.
    EXPECT_EQ(decode.err, "");
}

/// A picture of colour ramps, so that a wrong colour matrix or a swapped plane shows.
std::vector<std::uint32_t> ramps(std::uint32_t width, std::uint32_t height, std::uint32_t shift) {
    std::vector<std::uint32_t> pixels(std::size_t{width} * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // The shift moves the red ramp, so that successive pictures differ. The sum in the
            // divisor keeps the result below 255.
            const std::uint32_t r = (x + shift) * 255 / (width + shift);
            const std::uint32_t g = y * 255 / height;
            // x + y is always less than width + height, so the subtraction cannot wrap below zero.
            const std::uint32_t b = 255 - (x + y) * 255 / (width + height);
            pixels[std::size_t{y} * width + x] = 0xFF000000u | b << 16 | g << 8 | r;
        }
    }
    return pixels;
}

/// The decoded pictures of a file as packed RGB, as ffmpeg makes them.
std::string rgb_frames(const std::vector<std::string>& input) {
    std::vector<std::string> command = {"ffmpeg", "-v", "error"};
    command.insert(command.end(), input.begin(), input.end());
    // Passthrough keeps ffmpeg from repeating or dropping pictures to hold a steady rate, so the
    // output size gives the true count.
    for (const char* word :
         {"-fps_mode", "passthrough", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"}) {
        command.emplace_back(word);
    }
    const test::ProcessResult decoded = test::run(command);
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    return decoded.out;
}

// The peak signal is 255, squared 65025; a mean squared error of 65.025 gives 30 dB. Equal input
// returns 99 because the quotient would divide by zero. b must be at least as long as a.
double psnr(std::string_view a, std::string_view b) {
    double sse = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // char may be signed, in which case bytes above 127 would be read as negative without the
        // casts.
        const double d = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
        sse += d * d;
    }
    return sse == 0 ? 99.0 : 10.0 * std::log10(static_cast<double>(a.size()) * 65025.0 / sse);
}

TEST(Mp4Writer, AgreesWithThePngFramesOfTheSamePictures) {
    if (!Mp4Writer::available()) {
        GTEST_SKIP() << "this build has no MP4 encoder";
    }
    constexpr std::uint32_t kWidth = 320;
    constexpr std::uint32_t kHeight = 240;
    constexpr std::uint32_t kFrames = 12;
    const test::TempDir dir;
    Mp4Writer mp4;
    PngStreamWriter png;
    ASSERT_TRUE(mp4.start(dir.path("clip.mp4"), kWidth, kHeight, 30,
                          mp4_bitrate(kWidth, kHeight, 30), false));
    ASSERT_TRUE(png.start(dir.path("frames"), 600, 1));
    for (std::uint32_t i = 0; i < kFrames; ++i) {
        ASSERT_TRUE(mp4.push(kWidth, kHeight, ramps(kWidth, kHeight, i * 4)));
        ASSERT_TRUE(png.push(kWidth, kHeight, ramps(kWidth, kHeight, i * 4)));
    }
    // Both writers have to finish before ffmpeg opens their files.
    mp4.finish();
    png.finish();
    ASSERT_FALSE(mp4.error()) << mp4.error_text();
    ASSERT_FALSE(png.error());

    // The MP4 says its pictures are BT.709 in limited range; ffmpeg is told so rather than left
    // to guess.
    const std::string video =
        rgb_frames({"-i", dir.path("clip.mp4"), "-vf", "scale=in_color_matrix=bt709:in_range=tv"});
    const std::string pictures =
        rgb_frames({"-f", "image2pipe", "-c:v", "png", "-i", dir.path("frames/frames-000.pngs")});
    const std::size_t size = std::size_t{kWidth} * kHeight * 3;
    // Equal sizes prove that there are twelve pictures on both sides and keep the cuts below
    // within the strings.
    ASSERT_EQ(video.size(), size * kFrames);
    ASSERT_EQ(pictures.size(), size * kFrames);
    const std::string_view a(video);
    const std::string_view b(pictures);
    // Picture 10 is compared, well past the first one; H.264 loses detail, so the two need only be
    // close.
    EXPECT_GE(psnr(a.substr(10 * size, size), b.substr(10 * size, size)), 30.0);
}

}  // namespace
}  // namespace trov::video
