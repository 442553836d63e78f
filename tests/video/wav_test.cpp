/*
 * Checks that a WAV file written piece by piece is byte for byte the one encoded in a single go,
 * and that failures to open, write or close come back as false.
 */
#include "video/wav.h"

#include <gtest/gtest.h>

#include "tests/support/file_size_limit.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace trov::video {
namespace {

TEST(Wav, StreamedFileEqualsTheEncodedOneAndFfprobeReadsIt) {
    const test::TempDir dir;
    const std::vector<std::int16_t> samples = {1, -1, 300, -300, 32767, -32768};
    WavWriter writer;
    ASSERT_TRUE(writer.open(dir.path("a.wav"), 48000, 2));
    EXPECT_TRUE(writer.write(samples.data(), 2));
    // Counts are in values, not in frames of both channels: 2 + 4 = 6 values make the 3 frames
    // that ffprobe reports.
    EXPECT_TRUE(writer.write(samples.data() + 2, 4));
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(dir.read("a.wav"), encode_wav(48000, 2, samples));

    const test::ProcessResult probe =
        test::run({"ffprobe", "-of", "csv", "-show_entries",
                   "stream=codec_name,sample_rate,channels,duration_ts", dir.path("a.wav")});
    EXPECT_EQ(probe.out, "stream,pcm_s16le,48000,2,3\n");
}

TEST(Wav, FailuresAreReported) {
    const std::vector<std::int16_t> samples(100'000);
    WavWriter writer;
    // A failed open leaves the writer closed but usable, since it is opened again below.
    EXPECT_FALSE(writer.open("/nonexistent/a.wav", 48000, 2));
    EXPECT_FALSE(writer.write(samples.data(), 2));

    const test::TempDir dir;
    const test::FileSizeLimit limit(1000);
    ASSERT_TRUE(writer.open(dir.path("a.wav"), 48000, 2));
    // 100,000 values of two bytes are 200,000 bytes, far over the limit of 1000.
    EXPECT_FALSE(writer.write(samples.data(), samples.size()));
    EXPECT_FALSE(writer.close());
}

}  // namespace
}  // namespace trov::video
