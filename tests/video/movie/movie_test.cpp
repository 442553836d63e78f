/*
 * Builds program streams in memory, with the sample writers or with ffmpeg, and checks what Movie
 * makes of them. Bytes go through movie_of() into a Movie that reads them by a callback, then out
 * again as pictures through frames_of() or as sound through read_audio(). What info holds right
 * after opening is checked apart from what playing the stream adds to it. The expected results
 * come from a second decoder, either ffmpeg for pictures or AdsStream for sound, or from numbers
 * worked out by hand.
 */
#include "video/movie/movie.h"

#include <gtest/gtest.h>

#include <random>

#include "audio/files/ads_stream.h"
#include "core/files/host_files.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "sample/disc/content.h"
#include "sample/sound/writers.h"
#include "sample/video/intra_coder.h"
#include "sample/video/pss_writer.h"
#include "tests/support/format_error_of.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/video/mpeg/ffmpeg_video.h"

namespace trov::video {
namespace {

// The callback holds its own share of the bytes, so they live as long as the Movie that keeps it.
// A range that ends past the buffer throws instead of giving a short read.
StreamRead memory_read(std::shared_ptr<const Bytes> bytes) {
    return [bytes](std::uint64_t offset, std::uint8_t* out, std::size_t count) {
        if (offset + count > bytes->size()) {
            throw FormatError("read past end of buffer");
        }
        std::copy_n(bytes->begin() + static_cast<std::ptrdiff_t>(offset), count, out);
    };
}

// The bytes are copied into shared storage, so a caller may pass a temporary, as most tests do
// with the result of write_pss().
std::unique_ptr<Movie> movie_of(const Bytes& bytes) {
    auto shared = std::make_shared<const Bytes>(bytes);
    return std::make_unique<Movie>(memory_read(shared), shared->size());
}

std::vector<Frame> frames_of(Movie& movie) {
    std::vector<Frame> frames;
    Frame frame;
    while (movie.next_frame(frame)) {
        // The frame is copied because the same object goes back into next_frame() on the following
        // turn.
        frames.push_back(frame);
    }
    return frames;
}

// The options follow the inputs and the path comes last, so ffmpeg takes them as settings of the
// output. With up to two B pictures in a row, the coded order can differ from the order of
// showing, which the decoder has to undo.
Bytes ffmpeg_file(const test::TempDir& dir, const std::string& name,
                  const std::vector<std::string>& options) {
    std::vector<std::string> arguments = {
        "-f",        "lavfi", "-i",   "testsrc2=size=160x112:rate=25",
        "-f",        "lavfi", "-i",   "sine=frequency=440:duration=1",
        "-frames:v", "12",    "-c:v", "mpeg2video",
        "-bf",       "2"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(dir.path(name));
    test::ffmpeg_video(arguments);
    return *read_host_file(dir.path(name));
}

/// Grey I pictures from our own coder.
Bytes grey_stream(int pictures) {
    sample::Mpeg2IntraStream stream(64, 48, 3, {});
    Frame grey;
    grey.width = 64;
    grey.height = 48;
    grey.y.assign(64 * 48, 120);
    // In 4:2:0 the chroma planes have half the width and height, and 128 is the value without
    // colour.
    grey.cb.assign(32 * 24, 128);
    grey.cr.assign(32 * 24, 128);
    for (int i = 0; i < pictures; ++i) {
        stream.add(grey);
    }
    return stream.finish();
}

/// Where each start code of a stream lies, by the byte after its three-byte prefix.
std::vector<std::size_t> start_codes(const Bytes& stream) {
    std::vector<std::size_t> found;
    // The bound is written as a sum because size() - 3 would wrap round on a stream shorter than
    // three bytes. It also ensures that the byte after the prefix exists.
    for (std::size_t i = 0; i + 3 < stream.size(); ++i) {
        if (stream[i] == 0 && stream[i + 1] == 0 && stream[i + 2] == 1) {
            found.push_back(i + 3);
        }
    }
    return found;
}

TEST(Movie, OurCodersGroupsCountTheirTimeWithNoFalseStartCode) {
    constexpr std::uint8_t kGroup = 0xB8;
    constexpr std::uint8_t kPicture = 0x00;
    const Bytes stream = grey_stream(30);
    const std::vector<std::size_t> codes = start_codes(stream);
    int group = 0;
    // The loop stops one short of the last code because the body looks at the code that follows.
    for (std::size_t k = 0; k + 1 < codes.size(); ++k) {
        if (stream[codes[k]] != kGroup) {
            continue;
        }
        SCOPED_TRACE(group);
        // The group's picture comes next, and its time code at 25 frames a second, with the
        // marker between minutes and seconds, reads back.
        EXPECT_EQ(stream[codes[k + 1]], kPicture);
        const std::size_t at = codes[k] + 1;
        // The 25-bit time code starts at the top bit: drop flag, 5 bits of hours, 6 of minutes,
        // the marker at bit 19, 6 of seconds from bit 13 and 6 of pictures from bit 7. Group 27
        // must read as second 1, picture 2.
        const std::uint32_t code = std::uint32_t{stream[at]} << 24 |
                                   std::uint32_t{stream[at + 1]} << 16 |
                                   std::uint32_t{stream[at + 2]} << 8 | stream[at + 3];
        EXPECT_EQ(code >> 19 & 1, 1u) << "marker";
        EXPECT_EQ(code >> 13 & 0x3F, static_cast<std::uint32_t>(group / 25)) << "seconds";
        EXPECT_EQ(code >> 7 & 0x3F, static_cast<std::uint32_t>(group % 25)) << "pictures";
        ++group;
    }
    // One group per picture; the count also fails the test if the loop matched no group at all.
    EXPECT_EQ(group, 30);
}

TEST(Movie, ProgramStreamsOfOtherMultiplexersDecodeAsFfmpegDecodesThem) {
    const test::TempDir dir;
    for (const auto& [name, options] :
         std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"dvd.vob", {"-c:a", "mp2", "-f", "vob"}},
             {"ac3.vob", {"-c:a", "ac3", "-f", "vob"}},
             {"one.mpg", {"-c:a", "mp2", "-f", "mpeg"}}}) {
        SCOPED_TRACE(name);
        const Bytes file = ffmpeg_file(dir, name, options);
        const std::unique_ptr<Movie> movie = movie_of(file);
        EXPECT_EQ(movie->info.width, 160);
        EXPECT_EQ(movie->info.fps, 25.0);
        // The files do carry sound, but as MP2 or AC-3, which must not be reported as a sound
        // track.
        EXPECT_FALSE(movie->info.has_audio);
        EXPECT_GE(movie->info.first_video_pts, 0);
        const std::vector<Frame> ours = frames_of(*movie);
        const std::vector<Frame> theirs = test::ffmpeg_frames(dir.path(name), 160, 112);
        ASSERT_EQ(ours.size(), theirs.size());
        // A floor of 50 dB leaves room for small rounding differences between two decoders while a
        // wrongly predicted picture falls below it.
        EXPECT_GE(test::compare_frames(ours, theirs).min_psnr, 50.0);
        for (std::size_t i = 1; i < ours.size(); ++i) {
            // Strictly rising times show that the pictures come out in the order of showing, not
            // in coded order.
            EXPECT_GT(ours[i].pts, ours[i - 1].pts);
        }
        Frame frame;
        // Asking again after the end must keep answering false.
        EXPECT_FALSE(movie->next_frame(frame));
    }
}

TEST(Movie, SaysOnceWhyPicturesWereNotShown) {
    const test::TempDir dir;
    // The flags ask for interlaced coding, which brings in the field prediction that the expected
    // warning names.
    const Bytes file = ffmpeg_file(dir, "fields.vob", {"-flags", "+ilme+ildct", "-f", "vob"});
    const test::LogCapture log;
    const std::unique_ptr<Movie> movie = movie_of(file);
    // The name is set after opening and must still appear in the warning, so the text has to be
    // put together while pictures are decoded.
    movie->name = "stream/fields.pss";
    // The frame count stays at 12 even though some pictures are reported as not shown.
    EXPECT_EQ(frames_of(*movie).size(), 12u);
    const std::string said =
        "Movie stream/fields.pss: pictures not shown: MPEG-2: field/dual-prime "
        "prediction not supported; the decoder takes MPEG-2 4:2:0 frame";
    const std::string warnings = log.warnings();
    ASSERT_NE(warnings.find(said), std::string::npos) << warnings;
    // The second search starts one character after the first match, so finding nothing proves that
    // the text was logged once.
    EXPECT_EQ(warnings.find(said, warnings.find(said) + 1), std::string::npos) << warnings;
}

TEST(Movie, SoundInPrivateStreamOneComesOutAsTheAdsDecoderGivesIt) {
    Samples tone(2 * 48000);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        // A sawtooth from -1000 to 999 in steps of 37: values 0 and 1 are -1000 and -963, and
        // value 55 has wrapped to -965. Neighbouring values differ, so lost or swapped samples
        // show.
        tone[i] = static_cast<std::int16_t>((i * 37) % 2000 - 1000);
    }
    const Bytes ads = sample::write_ads(tone, 2, 48000);
    const std::unique_ptr<Movie> movie = movie_of(sample::write_pss(grey_stream(25), 25.0, ads));
    ASSERT_TRUE(movie->info.has_audio);
    EXPECT_EQ(movie->info.sample_rate, 48000u);
    EXPECT_EQ(movie->info.channels, 2u);
    EXPECT_EQ(movie->info.first_audio_pts, movie->info.first_video_pts);

    AdsStream direct(AdsHeader::parse(ads), memory_range_reader(std::make_shared<Bytes>(ads)),
                     false);
    // Room for 100000 stereo frames is more than the 48000 written, so a single read can take the
    // whole sound. read() counts frames, hence the factor of two when the buffer is cut to length.
    Samples expected(2 * 100000);
    expected.resize(2 * direct.read(expected.data(), 100000));
    Samples heard;
    std::int16_t block[2 * 1000];
    // Reading in blocks of 1000 frames must give the same samples as the one large read above.
    while (const std::size_t frames = movie->read_audio(block, 1000)) {
        heard.insert(heard.end(), block, block + 2 * frames);
    }
    EXPECT_EQ(heard, expected);
    // The sound was read to its end first, and that must not have used up any pictures.
    EXPECT_EQ(frames_of(*movie).size(), 25u);
}

TEST(Movie, SoundFoundLateIsTakenWhenReachedAndReleasedSoundReadsAsSilence) {
    Samples tone(2 * 2 * 48000, 1200);
    const Bytes ads = sample::write_ads(tone, 2, 48000);
    // Over 256 KiB of pictures before the first sound packet.
    Bytes file = sample::write_pss(grey_stream(140), 25.0);
    // A complete second stream is appended, with one picture and the sound, which makes 140 + 1
    // pictures in the file.
    const Bytes tail = sample::write_pss(grey_stream(1), 25.0, ads);
    file.insert(file.end(), tail.begin(), tail.end());
    const std::unique_ptr<Movie> movie = movie_of(file);
    EXPECT_FALSE(movie->info.has_audio);
    // Playing the pictures is what brings the reader to the sound packets, so this has to run
    // before has_audio is checked again.
    EXPECT_EQ(frames_of(*movie).size(), 141u);
    ASSERT_TRUE(movie->info.has_audio);
    EXPECT_EQ(movie->info.sample_rate, 48000u);
    EXPECT_NEAR(movie->info.audio_seconds, 2.0, 0.05);  // filled up to whole blocks

    std::int16_t block[2 * 4096];
    std::size_t frames = 0;
    while (const std::size_t got = movie->read_audio(block, 4096)) {
        frames += got;
    }
    EXPECT_GE(frames, 2u * 48000u);
    std::uint8_t start[8];
    // This must follow the loop that plays the sound to its end, since the bytes at offset 0 are
    // let go only once they have been used.
    movie->read_audio_bytes(0, start, sizeof start);
    EXPECT_EQ(std::count(start, start + sizeof start, 0), 8);  // "SShd" was let go
}

TEST(Movie, WithoutSoundTheLengthComesFromSizeAndBitRate) {
    const std::unique_ptr<Movie> movie = movie_of(sample::write_pss(grey_stream(3), 25.0));
    EXPECT_FALSE(movie->info.has_audio);
    std::int16_t sound[8];
    EXPECT_EQ(movie->read_audio(sound, 4), 0u);
    const Bytes video = grey_stream(25);  // one second
    const std::uint32_t stated = movie_of(sample::write_pss(video, 25.0))->info.bit_rate;
    // 25 pictures at 25 a second last one second, so the stream's size in bits is its true rate.
    // The sequence header states rates in units of 400 bits a second, so rounding up adds less
    // than 400.
    EXPECT_GE(stated, video.size() * 8);
    EXPECT_LT(stated, video.size() * 8 + 400);
    MovieInfo info;
    // 6,000,000 bytes are 48,000,000 bits, which at 4,000,000 bits a second last 12 seconds.
    info.file_size = 6000000;
    info.bit_rate = 4000000;
    EXPECT_EQ(info.estimated_seconds(), 12.0);
}

TEST(Movie, RefusesWhatIsNoMovie) {
    // The fixed seed gives the same noise on every run.
    std::mt19937 random(5);
    Bytes noise(5000);
    for (std::uint8_t& byte : noise) {
        byte = static_cast<std::uint8_t>(random());
    }
    EXPECT_EQ(test::format_error_of([&] { movie_of(noise); }), "PSS: no MPEG video stream found");
    // Video packets of a picture, but no sequence for it.
    Bytes picture = {0, 0, 1, 0, 0, 0x08};
    // The filler 0x55 cannot form another start code, so the picture's code stays the only one in
    // the payload.
    picture.resize(3000, 0x55);
    const Bytes headless = sample::write_pss(picture, 25.0);
    EXPECT_EQ(test::format_error_of([&] { movie_of(headless); }),
              "PSS: no MPEG sequence header in the first packets");

    sample::DiscContent content;
    const std::unique_ptr<Disc> disc = content.open();
    const Vfs vfs(&disc->volume());
    EXPECT_EQ(test::format_error_of([&] { open_movie(vfs, "stream/none.pss"); }),
              "movie not found: stream/none.pss");
}

}  // namespace
}  // namespace trov::video
