#include <cmath>
#include <functional>

#include "audio/cars/wind_sound.h"
#include "audio/motor/engine_sound.h"
#include "core/text/strings.h"
#include "sample/sound/sounds.h"
#include "sample/sound/synth.h"
#include "sample/sound/writers.h"

namespace trov::sample {
namespace {

struct EngineVoice {
    int sound_id;
    int cylinders;
    /// The resonance of the exhaust pipe.
    double pipe_hertz;
    /// How unequal the cylinders sound, which makes an engine burble.
    double unevenness;
};

constexpr EngineVoice kVoices[] = {
    {1, 6, 150, 0.12}, {2, 4, 175, 0.18}, {3, 4, 120, 0.45}, {4, 8, 95, 0.40}};
constexpr int kExhaustVariants = 8;

// At a multiple of 360 rpm, a loop holds whole cycles of a four-stroke engine.
constexpr sound::EngineLayer kEngineLayers[] = {
    {1080, 0, 1500}, {2520, 2000, 3100}, {4320, 3700, 5200}, {6840, 6000, 15000}};
constexpr sound::EngineLayer kWindLayers[] = {{3000, 0, 3500}, {6000, 5000, 9000}};

Bytes make_bank(std::span<const sound::EngineLayer> layers, double volume,
                const std::function<Wave(int rpm)>& record) {
    sound::EngineBank bank;
    SampleMemory memory;
    for (sound::EngineLayer layer : layers) {
        layer.volume = static_cast<std::int16_t>(volume * sound::kMaxVolume);
        layer.offset = memory.add_loop(record(layer.base_rpm));
        bank.layers.push_back(layer);
    }
    bank.data = memory.data();
    return write_engine_bank(bank);
}

/// Repeats the sound of one firing as often as the engine fires.
Wave firings(const EngineVoice& voice, int rpm, const Wave& pulse) {
    const int count = rpm / 360 * voice.cylinders;
    Wave wave(kLoopLength);
    for (int i = 0; i < count; ++i) {
        const int cylinder = i % voice.cylinders;
        const double strength =
            1 + voice.unevenness * std::sin(2.4 * cylinder) + 0.08 * std::sin(1.7 * i * i);
        const double lateness = 0.12 * voice.unevenness * (1 + std::cos(3.1 * cylinder));
        add_to(wave, pulse, strength,
               static_cast<std::size_t>((i + lateness) * kLoopLength / count));
    }
    return wave;
}

Wave ring(double hertz, double half_life) {
    return decaying(sweep(hertz, hertz, 8 * half_life), half_life);
}

/// `rasp` runs from 0 for a stock silencer to 1 for an open pipe.
Wave exhaust(const EngineVoice& voice, int rpm, double rasp) {
    Wave pulse = ring(voice.pipe_hertz * (1 + rpm / 9000.0), 0.004);
    add_to(pulse, ring(3.3 * voice.pipe_hertz, 0.002), 0.35 + 0.5 * rasp);
    add_to(pulse, ring(9.1 * voice.pipe_hertz, 0.001), 0.08 + 0.4 * rasp);
    const Wave gas = band_noise(700, 1200, kLoopLength, rpm);
    return mixed(firings(voice, rpm, pulse), pulsing(gas, rpm / 360 * voice.cylinders, 0.8),
                 0.12 + 0.25 * rasp);
}

/// The intake's growl and the clatter of the valves.
Wave engine_bay(const EngineVoice& voice, int rpm) {
    Wave pulse = ring(2.2 * voice.pipe_hertz, 0.003);
    add_to(pulse, ring(2300, 0.0006), 0.2);
    Wave wave = firings(voice, rpm, pulse);
    add_to(wave, harmonics(rpm / 60.0, {0.25, 0.3, 0.1, 0.15}, kLoopLength));
    return mixed(wave, band_noise(1500, 2000, kLoopLength, rpm), 0.1);
}

}  // namespace

SoundFiles engine_sound_files() {
    SoundFiles files;
    for (const EngineVoice& voice : kVoices) {
        const std::string id = strprintf("/%05d", voice.sound_id);
        files["sound/engine" + id] =
            make_bank(kEngineLayers, 0.8, [&](int rpm) { return engine_bay(voice, rpm); });
        for (int variant = 0; variant < kExhaustVariants; ++variant) {
            // A turbine in the way takes the edge off.
            const double rasp = (variant % 4) / (variant < 4 ? 3.0 : 6.0);
            files["sound/" + EngineSound::variant_dir(variant) + id] =
                make_bank(kEngineLayers, 0.8 + 0.2 * rasp,
                          [&](int rpm) { return exhaust(voice, rpm, rasp); });
        }
    }
    files[race::kWindBankPath] = make_bank(kWindLayers, 0.6, [](int rpm) {
        return band_noise(rpm / 12.0, rpm / 6.0, 3 * kLoopLength, rpm);
    });
    return files;
}

}  // namespace trov::sample
