#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "audio/files/banks/engine_bank.h"
#include "audio/files/banks/inst_bank.h"

// A small synthesiser. Waves are at the disc's sample rate, on any scale.

namespace trov::sample {

using Wave = std::vector<double>;

/// A third of a second: whole frames, and whole cycles of any multiple of 3 Hz.
constexpr std::size_t kLoopLength = 14700;

std::size_t samples_in(double seconds);
double hertz_of_key(double key);

/// `levels` are those of the harmonics. The pitch is rounded so that the wave loops.
Wave harmonics(double hertz, std::initializer_list<double> levels, std::size_t length);
/// Noise around a pitch, at a peak of 1. It loops.
Wave band_noise(double hertz, double bandwidth, std::size_t length, std::uint32_t seed);
/// A sine whose pitch slides.
Wave sweep(double from_hertz, double to_hertz, double seconds);

/// Struck at its start, and silent at its end.
Wave decaying(Wave wave, double half_life);
/// Swelling `cycles` times, down to `1 - depth`.
Wave pulsing(Wave wave, int cycles, double depth);
/// Adds `other` from a sample on; what passes the end comes in at the start.
void add_to(Wave& wave, const Wave& other, double gain = 1, std::size_t at = 0);
Wave mixed(Wave wave, const Wave& other, double gain);

Samples to_samples(const Wave& wave, double peak = 26000);

/// Collects samples into the data of a bank.
class SampleMemory {
public:
    /// Both return the sample's offset.
    std::uint32_t add_one_shot(const Wave& wave);
    /// The wave must be a whole number of frames long.
    std::uint32_t add_loop(const Wave& wave);
    SampleData data() const { return std::make_shared<const Bytes>(bytes); }

private:
    std::uint32_t add(const Samples& samples, const AdpcmFlags& flags);

    Bytes bytes;
};

/// A region that plays its sample as it is, at one key, for as long as that is held.
sound::InstRegion plain_region(std::uint32_t address, double volume = 1, std::uint8_t key = 60);

}  // namespace trov::sample
