/*
 * Builds electric motor sounds as banks that EngineUnit can play. For each layer make_loop sums
 * sine partials and optional noise at the layer's base rpm, scales the wave to a fixed peak and
 * encodes it as ADPCM, and make_bank joins the loops and notes where each one lies. The noise
 * comes from fixed seeds, so equal parameters give equal banks.
 */
#include "audio/motor/motor_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>

#include "core/maths/numeric.h"

namespace trov {
namespace {

using Wave = std::vector<double>;

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kRate = sound::kSampleRate;
// This is 630 * 28, and a PS ADPCM frame holds 28 samples, so the loop fills whole frames and
// needs no padding at its end.
constexpr std::size_t kLoopSamples = 17640;
constexpr double kHighestPartialHz = 8820;
// Nine cycles per revolution: 12000 rpm gives 1800 Hz.
constexpr double kHzPerRpm = 0.15;
constexpr double kPeak = 26000;

// EngineUnit crossfades neighbouring layers in the gaps, 2500 to 3500 and 7000 to 9000 rpm.
constexpr sound::EngineLayer kLayers[] = {
    {1500, 0, 2500}, {5000, 3500, 7000}, {12000, 9000, 25500}};

struct Partial {
    double ratio;
    double amplitude;
};

struct Timbre {
    double pitch_scale;
    std::vector<Partial> partials;
    double noise;
    unsigned seed;
};

void scale_to_peak(Wave& wave, double peak) {
    // Above 0, so that a silent wave does not cause a division by zero.
    double largest = 1e-9;
    for (const double sample : wave) {
        largest = std::max(largest, std::abs(sample));
    }
    for (double& sample : wave) {
        sample = sample / largest * peak;
    }
}

void add_partial(Wave& wave, double fundamental, Partial partial) {
    // Whole cycles, so that the loop has no seam.
    const double cycles =
        std::max(std::round(fundamental * partial.ratio * kLoopSamples / kRate), 1.0);
    if (cycles * kRate / kLoopSamples > kHighestPartialHz) {
        return;
    }
    for (std::size_t i = 0; i < wave.size(); ++i) {
        wave[i] +=
            partial.amplitude * std::sin(partial.ratio * 0.37 + kTurn * cycles * i / kLoopSamples);
    }
}

void add_resonant_noise(Wave& wave, double fundamental, double amount, unsigned seed) {
    std::mt19937 random(seed);
    // A two-pole resonator tuned to three times the fundamental, but to 6000 Hz at most. Its pole
    // radius is 0.97: 1.94 is 2 * 0.97 and 0.9409 is 0.97 squared, so the two numbers have to
    // change together. A radius of 1 or more would let the output grow without limit.
    const double feedback = 1.94 * std::cos(std::min(3 * fundamental, 6000.0) * kTurn / kRate);
    double last = 0;
    double previous = 0;
    Wave noise(wave.size());
    // The first pass only lets the resonator settle.
    for (int pass = 0; pass < 2; ++pass) {
        for (double& sample : noise) {
            const double white = 2 * std::generate_canonical<double, 53>(random) - 1;
            sample = 0.03 * white + feedback * last - 0.9409 * previous;
            previous = std::exchange(last, sample);
        }
    }
    scale_to_peak(noise, amount);
    std::ranges::transform(wave, noise, wave.begin(), std::plus());
}

Bytes make_loop(const Timbre& timbre, int base_rpm, unsigned seed) {
    const double fundamental = timbre.pitch_scale * kHzPerRpm * base_rpm;
    Wave wave(kLoopSamples);
    for (const Partial partial : timbre.partials) {
        add_partial(wave, fundamental, partial);
    }
    if (timbre.noise > 0) {
        add_resonant_noise(wave, fundamental, timbre.noise, seed);
    }
    scale_to_peak(wave, kPeak);
    Samples samples(kAdpcmFrameSamples);
    for (const double sample : wave) {
        samples.push_back(saturate_round<std::int16_t>(sample));
    }
    return ps_adpcm_encode(samples, layer_flags);
}

SharedEngineBank make_bank(const Timbre& timbre, float volume) {
    sound::EngineBank bank{.layers = {}, .header_a = 127, .header_b = 127, .data = {}};
    Bytes data;
    unsigned seed = timbre.seed;
    for (sound::EngineLayer layer : kLayers) {
        const Bytes loop = make_loop(timbre, layer.base_rpm, seed++);
        layer.volume =
            static_cast<std::int16_t>(std::clamp(saturate_cast(volume), 0, sound::kMaxVolume));
        layer.offset = static_cast<std::uint32_t>(data.size());
        layer.length = static_cast<std::uint32_t>(loop.size());
        data.insert(data.end(), loop.begin(), loop.end());
        bank.layers.push_back(layer);
    }
    bank.data = std::make_shared<const Bytes>(std::move(data));
    return std::make_shared<sound::EngineBank>(std::move(bank));
}

}  // namespace

MotorBanks make_motor_banks(const MotorSoundParams& params) {
    const double scale = std::clamp(params.whine_order, 0.25f, 4.0f);
    const Timbre motor{scale, {{1, 1}, {2, 0.35}, {3, 0.12}, {0.5, 0.2}}, 0, 1};
    // With a whine_order of 1 the top layer's fundamental is 2 * 0.15 * 12000 = 3600 Hz, so its
    // partial at ratio 4 exceeds kHighestPartialHz and is dropped. With 4 the fundamental is 14400
    // Hz, which leaves that layer with noise alone.
    const Timbre inverter{2 * scale, {{1, 0.6}, {1.5, 0.25}, {4, 0.15}}, 0.5, 7};
    return {make_bank(motor, params.whine_level * 9000),
            make_bank(inverter, params.inverter_level * 6500)};
}

}  // namespace trov
