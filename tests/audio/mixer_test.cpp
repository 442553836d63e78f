/*
 * Drives the voice mixer, its pitch and interpolation arithmetic and its reverb without an audio
 * device. Voices play one constant sample, so expected levels can be worked out by hand. A case
 * keys on voices, mixes a number of frames and then asks about a voice by its id or looks at the
 * samples. Envelopes move on as frames are mixed, so there has to be a mix between a key event and
 * a check of the level it leads to.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <numeric>
#include <thread>

#include "audio/mixer/spu_reverb.h"
#include "audio/mixer/voice_mixer.h"
#include "tests/support/allocations/allocation_count.h"

namespace trov {
namespace {

constexpr std::uint8_t kLoopedFrame = kAdpcmLoopStart | kAdpcmEnd | kAdpcmRepeat;
// Attack at the fastest rate, sustain at full level for as long as the key is held.
constexpr std::uint16_t kAdsr1 = 0x000F;
constexpr std::uint16_t kAdsr2 = 0x1FC0;

/// One frame that loops on itself: filter 0, shift 0 and every code 7 give 28672 throughout.
SampleData steady_sample() {
    Bytes frame(kAdpcmFrameBytes, 0x77);
    frame[0] = 0x00;
    frame[1] = kLoopedFrame;
    return std::make_shared<const Bytes>(std::move(frame));
}

VoiceParams loud_voice(std::uint8_t priority = 0) {
    return {.data = steady_sample(),
            .left = 0x3FFF,
            .right = 0x3FFF,
            .adsr1 = kAdsr1,
            .adsr2 = kAdsr2,
            .priority = priority};
}

std::vector<std::int16_t> mix(VoiceMixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(2 * frames);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(VoiceMixer, PitchesAreConvertedToTheOutputRateAndCapped) {
    EXPECT_EQ(hardware_pitch(4096), 3763);
    // 17833 is the last pitch that stays below the cap of 16384 and 17834 the first to reach it;
    // the largest 16-bit pitch must not go beyond it either.
    EXPECT_EQ(hardware_pitch(17833), 16383);
    EXPECT_EQ(hardware_pitch(17834), 16384);
    EXPECT_EQ(hardware_pitch(0xFFFF), 16384);
}

TEST(VoiceMixer, TheComputedGaussTableHasTheHardwaresShape) {
    std::array<int, 512> g{};
    for (int i = 0; i < 256; ++i) {
        // Puts the four weights of each index back into one 512-entry table. Entry k of the lower
        // half comes from w[3] at index k and again from w[0] at 255 - k; the upper half is filled
        // in the same mirrored way by w[2] and w[1].
        const auto w = gauss_weights(i);
        g[0xFF - i] = w[0];
        g[0x1FF - i] = w[1];
        g[0x100 + i] = w[2];
        g[i] = w[3];
        // The weights add up to about 32640, not 32768, so a constant sample comes out slightly
        // quieter than it went in.
        const int sum = std::accumulate(w.begin(), w.end(), 0);
        EXPECT_GE(sum, 32639) << i;
        EXPECT_LE(sum, 32641) << i;
        // Interpolated samples are kept in 16 bits.
        const int reach = std::abs(w[0]) + std::abs(w[1]) + std::abs(w[2]) + std::abs(w[3]);
        EXPECT_LT(reach, 32767) << i;
    }
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(g[i], -1) << i;
    }
    EXPECT_EQ(g[16], 0);
    EXPECT_EQ(g[511], 22963);
    EXPECT_TRUE(std::is_sorted(g.begin() + 100, g.end()));
}

TEST(VoiceMixer, GaussianInterpolationCutsEachProductBeforeTheSum) {
    // Extreme samples, where a product's sign and the cut of each product show, then ordinary
    // ones, at every fraction the weights are read for and at the fraction bits they ignore.
    const std::array<std::array<std::int16_t, 4>, 5> windows = {{
        {-32768, -32768, -32768, -32768},
        {32767, 32767, 32767, 32767},
        {-32768, 32767, -32768, 32767},
        {1, -1, 1, -1},
        {1200, -30000, 25000, -7},
    }};
    for (const auto& h : windows) {
        // A step of 15 is shorter than the 16 fractions that share an index, so all 256 indices
        // are reached while the low four bits keep changing.
        for (std::uint32_t fraction = 0; fraction < 4096; fraction += 15) {
            const auto w = gauss_weights(static_cast<int>(fraction >> 4));
            // The shift rounds down, so cutting early shows: in the window 1, -1, 1, -1 each -1
            // times a positive weight becomes -1, and two of them give -2, where one shift of the
            // whole sum would give 0 or -1.
            const int plain = ((h[0] * w[0]) >> 15) + ((h[1] * w[1]) >> 15) +
                              ((h[2] * w[2]) >> 15) + ((h[3] * w[3]) >> 15);
            EXPECT_EQ(gauss_interpolate(h.data(), fraction), plain) << h[0] << " " << fraction;
        }
    }
}

TEST(VoiceMixer, StealsTheEasiestVoiceThatIsNoMoreImportant) {
    VoiceMixer mixer;
    std::vector<VoiceId> ids;
    for (int i = 0; i < VoiceMixer::kPooledVoices; ++i) {
        ids.push_back(mixer.key_on(loud_voice(5)));
        // The low byte of an id is the voice's slot. The bits above it cannot all be zero for slot
        // 0, since an id of 0 means that no voice was given.
        ASSERT_EQ(ids.back() & 0xFF, static_cast<VoiceId>(i));
    }
    // A larger number is less important: 6 may not take a voice held at 5, while an equal 5 may.
    EXPECT_EQ(mixer.key_on(loud_voice(6)), 0u);
    const VoiceId stolen = mixer.key_on(loud_voice(5));
    EXPECT_EQ(stolen & 0xFF, 0u);
    EXPECT_FALSE(mixer.playing(ids[0]));
    EXPECT_TRUE(mixer.playing(stolen));
    // The old id names the same slot as the new voice, but a key off through it must leave the new
    // voice alone.
    mixer.key_off(ids[0]);
    EXPECT_FALSE(mixer.releasing(stolen));

    mixer.set_priority(ids[7], 7);
    mixer.set_priority(ids[3], 7);
    // Both voices at 7 are easier to take than those at 5. Slot 3 goes, although slot 7 was given
    // its priority first.
    EXPECT_EQ(mixer.key_on(loud_voice(3)) & 0xFF, 3u);
    EXPECT_EQ(mixer.active_voices(), VoiceMixer::kPooledVoices);
    EXPECT_EQ(mixer.key_on_spare(1, loud_voice()) & 0xFF, 47u);
    EXPECT_EQ(mixer.key_on_spare(2, loud_voice()), 0u);
    // The sample is a single frame, so no whole frame is left to play from offset 1.
    EXPECT_EQ(mixer.key_on({.data = steady_sample(), .offset = 1}), 0u);
}

TEST(VoiceMixer, ReleasedVoicesFadeAndEnd) {
    VoiceMixer mixer;
    VoiceParams params = loud_voice();
    params.adsr2 = 0x0003 | 0x1FC0;  // release as fast as it goes
    const VoiceId id = mixer.key_on(params);
    // 100 frames are enough for the attack to reach full level, so the release starts from 1.0.
    mix(mixer, 100);
    EXPECT_FLOAT_EQ(mixer.envelope(id), 1.0f);
    mixer.key_off(id);
    EXPECT_TRUE(mixer.releasing(id));
    mix(mixer, 4800);
    EXPECT_FALSE(mixer.playing(id));
    EXPECT_EQ(mix(mixer, 10), std::vector<std::int16_t>(20, 0));
}

TEST(VoiceMixer, ALoudMixIsClampedAtTheTopVolume) {
    VoiceMixer mixer;
    mixer.set_master_volume(2.0f);
    for (int i = 0; i < VoiceMixer::kPooledVoices; ++i) {
        ASSERT_NE(mixer.key_on(loud_voice()), 0u);
    }
    const std::vector<std::int16_t> out = mix(mixer, 200);
    // Skips the first 50 frames, two samples each, in which the attack may still be rising.
    EXPECT_THAT(std::vector(out.begin() + 100, out.end()), testing::Each(32767));

    VoiceMixer quiet;
    quiet.key_on(loud_voice());
    const int level = mix(quiet, 200).back();
    // 28672 at half volume is 14336, and the weights' sum of 32640 / 32768 brings it to 14280. The
    // margin of 20 takes up rounding.
    EXPECT_NEAR(level, 28672 * 0.5 * 32640 / 32768, 20);
}

TEST(VoiceMixer, MixingAllocatesNothingAndTakesKeyOnsFromOtherThreads) {
    VoiceMixer mixer;
    mixer.set_reverb(SpuReverb::kStudioC, 0x3000, 0x3000);
    mixer.set_tick_hook([] {}, VoiceMixer::kRate / 60);
    std::vector<std::int16_t> out(2 * VoiceMixer::kRate);
    // One mix ahead of the count keeps work done just once, at the first mix, out of it.
    mixer.mix(out.data(), 1024);

    std::atomic<bool> done = false;
    std::atomic<int> mixes = 0;
    std::size_t allocations = 0;
    std::thread audio([&] {
        while (!done) {
            // The main thread allocates a sample for every key on meanwhile, so the difference can
            // stay 0 only if the count is the calling thread's own.
            const std::size_t before = test::allocation_count();
            mixer.mix(out.data(), VoiceMixer::kRate / 10);
            allocations += test::allocation_count() - before;
            ++mixes;
        }
    });
    // Runs on past 2000 rounds until 20 mixes are done, so a slow audio thread still overlaps with
    // the key ons.
    for (int round = 0; round < 2000 || mixes < 20; ++round) {
        const VoiceId id = mixer.key_on(loud_voice());
        mixer.set_pitch(id, static_cast<std::uint16_t>(1000 + round));
        mixer.set_volume(id, 0x1000, -0x1000);
        if (round % 3 == 0) {
            mixer.key_off(id);
        }
        if (round % 500 == 0) {
            mixer.set_reverb(round / 500 % 10, 0x1000, 0x1000);
        }
    }
    done = true;
    audio.join();
    // A plain integer will do for this total: the audio thread alone adds to it, and the join
    // comes before this read.
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(mixer.active_voices(), 0);
}

TEST(SpuReverb, PresetsAreClampedAndStartSilent) {
    EXPECT_STREQ(SpuReverb::mode_name(9), "pipe");
    EXPECT_STREQ(SpuReverb::mode_name(10), "?");
    EXPECT_STREQ(SpuReverb::mode_name(-1), "?");
    SpuReverb reverb;
    reverb.set_mode(12);
    EXPECT_EQ(reverb.mode(), 9);
    reverb.set_mode(-3);
    EXPECT_EQ(reverb.mode(), 0);

    reverb.depth_left = reverb.depth_right = 0x7FFF;
    // Both start at 1 so that the zeros below show process() writing them.
    int left = 1;
    int right = 1;
    reverb.process(30000, 30000, left, right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);

    // Feeds silence, so whatever is heard is the tail of earlier input.
    const auto loudest_after = [&](int frames) {
        int loudest = 0;
        for (int i = 0; i < frames; ++i) {
            reverb.process(0, 0, left, right);
            loudest = std::max({loudest, std::abs(left), std::abs(right)});
        }
        return loudest;
    };
    reverb.set_mode(5);
    for (int i = 0; i < 2000; ++i) {
        reverb.process(i % 50 < 25 ? 32767 : -32768, 0, left, right);
    }
    EXPECT_GT(loudest_after(4000), 100);
    reverb.set_mode(1);
    // Changing the mode drops the tail that mode 5 left; otherwise old echoes would come out here.
    EXPECT_EQ(loudest_after(20000), 0);
}

}  // namespace
}  // namespace trov
