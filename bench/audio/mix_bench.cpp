/*
 * Times the voice mixer with every voice sounding and, apart from it, the ADPCM decoding that such
 * a load needs, so the decoder's share can be judged. Both draw on the same synthetic looping
 * tones, encoded before timing starts. The mixer is keyed once and plays on from one iteration to
 * the next, while the decoder starts afresh in each.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "audio/mixer/voice_mixer.h"
#include "tests/support/allocations/allocation_count.h"

namespace trov {
namespace {

/// A second of a looping tone, different for each voice.
SampleData looping_tone(int voice) {
    // One second at 44100 Hz in whole 28-sample frames. Each tone is a whole number of hertz, so
    // the loop's end meets its start in phase: voice 7 makes 110 + 17 * 7 = 229 full cycles.
    Samples samples(28 * 1575);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = 2 * std::numbers::pi * i * (110.0 + 17 * voice) / 44100;
        samples[i] = static_cast<std::int16_t>(9000 * std::sin(phase));
    }
    return std::make_shared<const Bytes>(ps_adpcm_encode(samples, layer_flags));
}

/// One second of all 48 voices through the reverb, as the audio callback mixes it.
void MixSecond(benchmark::State& state) {
    VoiceMixer mixer;
    mixer.set_reverb(SpuReverb::kStudioC, 0x2000, 0x2000);
    mixer.set_tick_hook([] {}, VoiceMixer::kRate / 60);
    for (int voice = 0; voice < VoiceMixer::kVoiceCount; ++voice) {
        const VoiceParams params{.data = looping_tone(voice),
                                 .pitch = static_cast<std::uint16_t>(3000 + 40 * voice),
                                 .left = 0x0800,
                                 .right = 0x0600,
                                 .adsr1 = 0x000F,
                                 .adsr2 = 0x1FC0,
                                 .reverb = voice % 2 == 0};
        const VoiceId id = voice < VoiceMixer::kPooledVoices
                               ? mixer.key_on(params)
                               : mixer.key_on_spare(voice - VoiceMixer::kPooledVoices, params);
        benchmark::DoNotOptimize(id);
    }
    constexpr std::size_t kCallback = 1024;
    Samples out(2 * kCallback);
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = test::allocation_count();
        // Only whole callbacks are mixed, so an iteration may run up to 1023 frames past the
        // second.
        for (std::size_t done = 0; done < VoiceMixer::kRate; done += kCallback) {
            mixer.mix(out.data(), kCallback);
        }
        allocations += test::allocation_count() - before;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = mixer.active_voices();
    // Summed over all iterations, not averaged, so even one allocation inside a callback shows.
    state.counters["allocations"] = static_cast<double>(allocations);
    // Seconds of audio mixed per second of running: an iteration of 10 ms reads as 100.
    state.counters["x_real_time"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(MixSecond)->Unit(benchmark::kMillisecond);

/// The frames that one second of 48 voices decodes, at about one source sample a frame.
void DecodeFrames(benchmark::State& state) {
    const SampleData data = looping_tone(7);
    constexpr std::size_t kFrames = 48 * 48000 / 28;
    std::int16_t out[kAdpcmFrameSamples];
    for (auto _ : state) {
        PsAdpcmDecoder decoder;
        for (std::size_t i = 0, at = 0; i < kFrames; ++i) {
            decoder.decode_frame(data->data() + at, out);
            benchmark::DoNotOptimize(out);
            // Back to the first frame once no further one begins inside the data; the decoder's
            // state carries across.
            at = at + kAdpcmFrameBytes < data->size() ? at + kAdpcmFrameBytes : 0;
        }
    }
}

BENCHMARK(DecodeFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trov
