/*
 * Generates waves as doubles, shapes and mixes them, and packs them as ADPCM for a sound bank.
 * Levels are free until to_samples() scales the finished wave to a fixed peak, so gains matter
 * only relative to each other. Waves meant to loop are built to join end to start, and add_to()
 * wraps what overruns. SampleMemory then encodes each wave behind the last and hands out its byte
 * offset.
 */
#include "sample/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>

#include "core/maths/numeric.h"

namespace trov::sample {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kRate = sound::kSampleRate;

// The wave must hold a sample other than zero, since its largest magnitude is the divisor.
Wave at_peak(Wave wave, double peak) {
    const double largest = std::max(std::ranges::max(wave), -std::ranges::min(wave));
    for (double& sample : wave) {
        sample *= peak / largest;
    }
    return wave;
}

}  // namespace

std::size_t samples_in(double seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

// Key 69 is 440 Hz and twelve keys make an octave, so key 81 gives 880 Hz.
double hertz_of_key(double key) {
    return 440 * std::exp2((key - 69) / 12);
}

Wave harmonics(double hertz, std::initializer_list<double> levels, std::size_t length) {
    // Whole cycles must fit the length: 110 Hz over 14700 samples would be 36.67 cycles, so it
    // becomes 37, or 111 Hz.
    const double step = kTurn * std::round(hertz * length / kRate) / length;
    Wave wave(length);
    int harmonic = 0;
    for (const double level : levels) {
        ++harmonic;
        for (std::size_t i = 0; i < length; ++i) {
            wave[i] += level * std::sin(step * harmonic * i);
        }
    }
    return wave;
}

Wave band_noise(double hertz, double bandwidth, std::size_t length, std::uint32_t seed) {
    // The filter is a two-pole resonator. A narrower band brings the radius closer to 1, so it
    // rings longer; a positive bandwidth keeps it below 1, and the output from growing without
    // end.
    const double radius = std::exp(-std::numbers::pi * bandwidth / kRate);
    const double feedback = 2 * radius * std::cos(kTurn * hertz / kRate);
    Wave wave(length);
    double last = 0;
    double previous = 0;
    // The same noise twice, so that the filter starts as it ends.
    for (int pass = 0; pass < 2; ++pass) {
        std::mt19937 random(seed);
        for (double& sample : wave) {
            // The cast makes half of the random values negative, which centres the noise on zero.
            const double white = static_cast<std::int32_t>(random());
            sample = white + feedback * last - radius * radius * previous;
            previous = std::exchange(last, sample);
        }
    }
    return at_peak(std::move(wave), 1);
}

Wave sweep(double from_hertz, double to_hertz, double seconds) {
    Wave wave(samples_in(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        wave[i] = std::sin(phase);
        const double progress = static_cast<double>(i) / wave.size();
        // Adding up the phase keeps the sine unbroken as its pitch changes. The slide is even in
        // octaves: from 400 to 100 Hz, it passes 200 Hz half-way.
        phase += kTurn * from_hertz * std::pow(to_hertz / from_hertz, progress) / kRate;
    }
    return wave;
}

Wave decaying(Wave wave, double half_life) {
    constexpr double kEdge = 40;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        // Ramps of 40 samples at the start and 160 at the end bring both end samples to zero,
        // which avoids clicks.
        const double edge = std::min({1.0, i / kEdge, (wave.size() - 1 - i) / (4 * kEdge)});
        wave[i] *= edge * std::exp2(-(i / kRate) / half_life);
    }
    return wave;
}

Wave pulsing(Wave wave, int cycles, double depth) {
    for (std::size_t i = 0; i < wave.size(); ++i) {
        // Each cycle starts at its quietest: with a depth of 0.8, the gain goes from 0.2 up to 1
        // and back.
        wave[i] *= 1 - depth * (1 + std::cos(kTurn * cycles * i / wave.size())) / 2;
    }
    return wave;
}

void add_to(Wave& wave, const Wave& other, double gain, std::size_t at) {
    for (const double sample : other) {
        wave[at++ % wave.size()] += gain * sample;
    }
}

Wave mixed(Wave wave, const Wave& other, double gain) {
    add_to(wave, other, gain);
    return wave;
}

Samples to_samples(const Wave& wave, double peak) {
    Samples samples;
    for (const double sample : at_peak(wave, peak)) {
        samples.push_back(saturate_round<std::int16_t>(sample));
    }
    return samples;
}

std::uint32_t SampleMemory::add_one_shot(const Wave& wave) {
    return add(to_samples(wave), [](std::size_t frame, std::size_t count) -> std::uint8_t {
        return frame + 1 == count ? kAdpcmEnd : 0;
    });
}

std::uint32_t SampleMemory::add_loop(const Wave& wave) {
    // Leading in with the loop's own end gives the decoder the same history on every pass.
    const Samples loop = to_samples(wave);
    // The lead-in is one ADPCM frame, so the wave must be at least that long. The returned offset
    // is that of the lead-in.
    Samples samples(loop.end() - kAdpcmFrameSamples, loop.end());
    samples.insert(samples.end(), loop.begin(), loop.end());
    return add(samples, layer_flags);
}

std::uint32_t SampleMemory::add(const Samples& samples, const AdpcmFlags& flags) {
    const auto offset = static_cast<std::uint32_t>(bytes.size());
    const Bytes encoded = ps_adpcm_encode(samples, flags);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    return offset;
}

sound::InstRegion plain_region(std::uint32_t address, double volume, std::uint8_t key) {
    return {.address = address,
            .volume = static_cast<std::int16_t>(volume * sound::kMaxVolume),
            .center = static_cast<std::uint16_t>(key * 256),
            .priority = 32,
            .flags = 1,
            .low_key = key,
            .high_key = key,
            .adsr1 = 0x000F,
            .adsr2 = 0x0009};
}

}  // namespace trov::sample
