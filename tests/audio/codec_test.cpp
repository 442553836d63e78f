/*
 * Checks the PS-ADPCM coder and the ADS stream reader with generated tones and hand-built headers.
 * A frame holds 28 samples in 16 bytes and each sample is predicted from the two before it, so one
 * wrong step carries on into later ones. Exact values are therefore tested on single frames, while
 * whole signals are compared by the ratio of signal power to error power, in decibels. The last
 * test sets the same stream against ffmpeg.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "audio/files/ads_stream.h"
#include "audio/files/ps_adpcm.h"
#include "sample/sound/writers.h"
#include "tests/audio/ffmpeg.h"
#include "tests/support/format_error_of.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using test::format_error_of;

// A sine wave with its period given in samples. The default amplitude stays well inside the 16-bit
// range, so coding errors are not mixed with clipping.
Samples tone(std::size_t count, double period, double amplitude = 12000) {
    Samples samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(2 * std::numbers::pi * i / period)));
    }
    return samples;
}

// Decodes one frame in which the same two 4-bit codes repeat. The high half of the header picks
// the filter and the low half the shift. The history is not zero, because after silence the
// filters would start out alike.
Samples decode_frame(std::uint8_t header, std::uint8_t codes) {
    Bytes frame(kAdpcmFrameBytes, codes);
    frame[0] = header;
    frame[1] = 0;
    Samples out(kAdpcmFrameSamples);
    PsAdpcmDecoder decoder{.last = 1000, .previous = 500};
    decoder.decode_frame(frame.data(), out.data());
    return out;
}

TEST(PsAdpcm, UnknownFiltersAndShiftsDecodeAsTheHardwareDoes) {
    // Filter 5 does not exist and acts as filter 0. Shift 13 acts as 9, not as the largest valid
    // shift, 12.
    EXPECT_EQ(decode_frame(0x5C, 0x35), decode_frame(0x0C, 0x35));
    EXPECT_EQ(decode_frame(0x1D, 0x35), decode_frame(0x19, 0x35));
    EXPECT_NE(decode_frame(0x1D, 0x35), decode_frame(0x1C, 0x35));
    // Code 8 at shift 0 is the most negative step; sums beyond the range are clamped.
    EXPECT_THAT(decode_frame(0x00, 0x88), testing::Each(-32768));
    const Samples rising = decode_frame(0x40, 0x77);
    // Filter 4 predicts (1000 * 122 - 500 * 60) / 64 = 1437.5, rounded to 1438, and code 7 at
    // shift 0 adds 7 * 4096 = 28672.
    EXPECT_EQ(rising.front(), 1438 + 28672);
    EXPECT_EQ(rising.back(), 32767);
}

TEST(PsAdpcm, EncodesWholeFramesThatDecodeClosely) {
    // A started frame is filled up, so 1 and 28 samples both take 16 bytes and 29 take 32.
    EXPECT_EQ(ps_adpcm_encode(Samples(1, 100)).size(), 16u);
    EXPECT_EQ(ps_adpcm_encode(Samples(28, 100)).size(), 16u);
    EXPECT_EQ(ps_adpcm_encode(Samples(29, 100)).size(), 32u);
    EXPECT_TRUE(ps_adpcm_encode({}).empty());
    const Bytes silence = ps_adpcm_encode(Samples(280));
    EXPECT_THAT(silence, testing::Each(0));

    const Samples wave = tone(28 * 200, 61.3);
    const Bytes encoded = ps_adpcm_encode(wave);
    const sound::SpuSample decoded = sound::decode_spu_sample(encoded, 0);
    ASSERT_EQ(decoded.samples.size(), wave.size());
    double error = 0;
    double power = 0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        error += std::pow(decoded.samples[i] - wave[i], 2);
        power += std::pow(wave[i], 2);
    }
    // 30 dB means that the error has less than a thousandth of the signal's power.
    EXPECT_GT(10 * std::log10(power / error), 30.0);
}

TEST(PsAdpcm, LoopFlagsPlayTheLoopPartAgain) {
    const Samples wave = tone(28 * 5, 28);
    // Flag 4 marks where the loop starts, here frame 1, and 3 marks a last frame that jumps back
    // there.
    const Bytes sample = ps_adpcm_encode(wave, [](std::size_t frame, std::size_t count) {
        return frame + 1 == count ? std::uint8_t{3}
               : frame == 1       ? std::uint8_t{4}
                                  : std::uint8_t{0};
    });
    const sound::SpuSample once = sound::decode_spu_sample(sample, 0);
    EXPECT_TRUE(once.loops);
    EXPECT_EQ(once.loop_start, 28u);
    EXPECT_EQ(once.frames, 5u);
    EXPECT_EQ(sound::render_spu_loops(sample, 0, 0).size(), 28u * 5);
    // The loop part is frames 1 to 4, so two repeats give 5 + 2 * 4 = 13 frames.
    EXPECT_EQ(sound::render_spu_loops(sample, 0, 2).size(), 28u * 13);

    // From here 15 bytes are left, one short of a frame, so nothing is decoded.
    EXPECT_EQ(sound::decode_spu_sample(sample, sample.size() - 15).frames, 0u);
    const Bytes plain = ps_adpcm_encode(wave);
    EXPECT_FALSE(sound::decode_spu_sample(plain, 0).loops);
    EXPECT_EQ(sound::render_spu_loops(plain, 0, 3).size(), 28u * 5);
}

// Builds a header without a body: four format words from byte 8, the body mark at 32 and the body
// size at 36. The size is written as given, so a test can promise data that is not there.
Bytes ads_header(std::uint32_t codec, std::uint32_t rate, std::uint32_t channels,
                 std::uint32_t interleave, std::uint32_t body) {
    Bytes bytes(AdsHeader::kSize);
    const std::uint32_t words[] = {codec, rate, channels, interleave};
    std::memcpy(bytes.data(), "SShd", 4);
    std::memcpy(bytes.data() + 8, words, sizeof words);
    std::memcpy(bytes.data() + 32, "SSbd", 4);
    std::memcpy(bytes.data() + 36, &body, 4);
    return bytes;
}

TEST(Ads, HeadersAreCheckedInOrder) {
    const auto error = [](const Bytes& bytes) {
        return format_error_of([&] { AdsHeader::parse(bytes); });
    };
    EXPECT_EQ(error(Bytes(39)), "not an ADS stream");
    Bytes no_body = ads_header(16, 44100, 2, 0x800, 0);
    no_body[32] = 'X';
    EXPECT_EQ(error(no_body), "ADS: missing SSbd");
    // Both the codec and the channel count are wrong here; the format is checked first and decides
    // the message.
    EXPECT_EQ(error(ads_header(2, 44100, 9, 0x800, 0)), "ADS: bad format");
    EXPECT_EQ(error(ads_header(16, 0, 2, 0x800, 0)), "ADS: bad format");
    EXPECT_EQ(error(ads_header(2, 44100, 2, 0x800, 0)), "ADS: unsupported codec");
    // 0x808 is 2056, not a multiple of the 16 bytes of a frame.
    EXPECT_EQ(error(ads_header(16, 44100, 2, 0x808, 0)), "ADS: bad interleave");
    // A block this size would be allocated before the first read could fail.
    EXPECT_EQ(error(ads_header(16, 44100, 8, 0xFFFFFFF0, 0)), "ADS: bad interleave");
    // 0x1800 is 6144 bytes, 3072 per channel, which is 192 frames of 28 samples.
    EXPECT_EQ(AdsHeader::parse(ads_header(16, 44100, 2, 0x800, 0x1800)).total_frames(), 5376u);

    const auto bytes = std::make_shared<const Bytes>(ads_header(16, 44100, 2, 0x800, 0x1800));
    EXPECT_EQ(format_error_of([&] { open_ads_music(memory_range_reader(bytes), bytes->size()); }),
              "ADS truncated");
}

TEST(Ads, StreamsLoopAndEndAsAskedFor) {
    const auto empty = std::make_shared<const Bytes>(ads_header(1, 44100, 1, 16, 0));
    const auto looping = open_ads_music(memory_range_reader(empty), empty->size(), true);
    std::int16_t out[64];
    // A loop over an empty body must end with nothing read instead of going round forever.
    EXPECT_EQ(looping->read(out, 32), 0u);

    // Nine bytes hold four 16-bit samples, and the odd byte is left out. Reading six wraps after
    // the fourth, so the fifth is again bytes 0 and 1, 0x0100, and the position ends at 2.
    Bytes pcm = ads_header(1, 22050, 1, 16, 9);
    for (int i = 0; i < 9; ++i) {
        pcm.push_back(static_cast<std::uint8_t>(i));
    }
    const auto odd = std::make_shared<const Bytes>(std::move(pcm));
    const auto stream = open_ads_music(memory_range_reader(odd), odd->size(), true);
    EXPECT_EQ(stream->total_frames(), 4u);
    EXPECT_EQ(stream->read(out, 6), 6u);
    EXPECT_EQ(out[4], 0x0100);
    EXPECT_EQ(out[5], 0x0302);
    EXPECT_NEAR(stream->position_seconds(), 2.0 / 22050, 1e-9);
}

TEST(Ads, DecodesAsFfmpegDoes) {
    // The channels differ in pitch and loudness, so swapping them would show up in the comparison.
    const Samples stereo = [] {
        const Samples left = tone(44100, 100.3);
        const Samples right = tone(44100, 37.9, 20000);
        Samples both;
        for (std::size_t i = 0; i < left.size(); ++i) {
            both.push_back(left[i]);
            both.push_back(right[i]);
        }
        return both;
    }();
    const test::TempDir dir;
    const auto bytes = std::make_shared<const Bytes>(sample::write_ads(stereo));
    const std::string path = dir.write("tone.ads", *bytes);

    const auto stream = open_ads_music(memory_range_reader(bytes), bytes->size());
    // Reads count frames, but the buffer holds samples, two for each stereo frame.
    Samples ours(2 * stream->total_frames());
    ASSERT_EQ(stream->read(ours.data(), stream->total_frames()), stream->total_frames());
    EXPECT_EQ(stream->read(ours.data(), 1), 0u);

    const std::vector<std::int16_t> theirs = test::ffmpeg_decode(path);
    ASSERT_EQ(theirs.size(), ours.size());
    // ffmpeg rounds the prediction toward zero where the hardware rounds it to nearest, and the
    // filters carry the difference on for a while.
    double power = 0;
    double error = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        power += std::pow(ours[i], 2);
        error += std::pow(ours[i] - theirs[i], 2);
    }
    EXPECT_GT(power, 0);
    // 40 dB allows a difference of a ten-thousandth of the signal's power, enough for the rounding
    // but not for a wrong filter.
    EXPECT_GT(10 * std::log10(power / error), 40.0);
}

}  // namespace
}  // namespace trov
