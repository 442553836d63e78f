/*
 * Measures how loud a stream sounds and how high its samples peak. Interleaved 16-bit frames pass
 * through two filters per channel, and their energy is gathered into tenths of a second. At the
 * end, four neighbouring tenths at a time become one block, and two gates, the second set from the
 * result of the first, drop the quiet blocks before the mean is taken. Only the tenths are kept,
 * not the sound, so memory stays small for long music.
 */
#include "audio/music/loudness.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace trov {
namespace {

constexpr std::size_t kReadFrames = 4096;
constexpr std::uint64_t kLongestSeconds = 1200;
constexpr double kAbsoluteGate = -70;
constexpr double kRelativeGate = -10;

/// In transposed direct form II.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double s1 = 0;
    double s2 = 0;

    // `s1` and `s2` carry the past of one signal, so each channel needs its own filters and must
    // be fed in order. `s1` has to be updated first, as it takes the old `s2`.
    double run(double x) {
        const double y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }
};

/// The first stage of the K-weighting: what the head does to treble.
Biquad high_shelf(double rate) {
    constexpr double kQ = 0.7071752369554196;
    constexpr double kHighGain = 1.5848647011308556;
    constexpr double kBandGain = 1.2587209302325617;
    const double k = std::tan(5284.078578647628 / rate);
    // Everything is divided by `a0`, because `run` takes that coefficient to be 1.
    const double a0 = 1 + k / kQ + k * k;
    return {(kHighGain + kBandGain * k / kQ + k * k) / a0, 2 * (k * k - kHighGain) / a0,
            (kHighGain - kBandGain * k / kQ + k * k) / a0, 2 * (k * k - 1) / a0,
            (1 - k / kQ + k * k) / a0};
}

Biquad high_pass(double rate) {
    constexpr double kQ = 0.5003270373238773;
    const double k = std::tan(119.8061151453059 / rate);
    const double a0 = 1 + k / kQ + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / kQ + k * k) / a0};
}

/// Keeps the weighted energy of each tenth of a second.
class EnergyMeter {
public:
    EnergyMeter(std::uint32_t rate, std::uint32_t channels)
        : filters(channels, {high_shelf(rate), high_pass(rate)}),
          weight(channels == 1 ? 2.0 : 1.0),
          frames_in_tenth(std::max(rate / 10, 1u)) {}

    void add_frame(const std::int16_t* samples) {
        for (auto& [shelf, low_cut] : filters) {
            const int sample = *samples++;
            const double weighted = low_cut.run(shelf.run(sample / 32768.0));
            sum += weight * weighted * weighted;
            // Taken before the filters, and as an int, because the magnitude of -32768 does not
            // fit in 16 bits.
            peak = std::max(peak, std::abs(sample));
        }
        if (++frames == frames_in_tenth) {
            // A last tenth that stays incomplete is never stored, though its samples still count
            // for the peak.
            tenths.push_back(std::exchange(sum, 0.0) / frames_in_tenth);
            frames = 0;
        }
    }

    std::vector<double> tenths;
    int peak = 0;

private:
    std::vector<std::pair<Biquad, Biquad>> filters;
    double weight;
    std::uint32_t frames_in_tenth;
    std::uint32_t frames = 0;
    double sum = 0;
};

double to_lufs(double energy) {
    return 10 * std::log10(energy) - 0.691;
}

/// Drops the blocks that are not above the gate, and gives the loudness of the rest.
std::optional<double> gated_mean(std::vector<double>& blocks, double gate) {
    // Testing for positive energy first keeps digital silence away from the logarithm; written as
    // a negation, the test also drops NaN.
    std::erase_if(blocks, [&](double energy) { return !(energy > 0 && to_lufs(energy) > gate); });
    if (blocks.empty()) {
        return std::nullopt;
    }
    return to_lufs(std::accumulate(blocks.begin(), blocks.end(), 0.0) / blocks.size());
}

std::optional<double> integrated_loudness(const std::vector<double>& tenths) {
    std::vector<double> blocks;
    // Blocks of 0.4 s start every 0.1 s, so ten tenths give seven blocks. Adding to `i` avoids
    // `size() - 3`, which would wrap for a short list.
    for (std::size_t i = 0; i + 4 <= tenths.size(); ++i) {
        blocks.push_back((tenths[i] + tenths[i + 1] + tenths[i + 2] + tenths[i + 3]) * 0.25);
    }
    const std::optional<double> audible = gated_mean(blocks, kAbsoluteGate);
    // Works on what the first gate left. With a mean of -65 the second gate is -75, yet blocks
    // below -70 stay out.
    return audible ? gated_mean(blocks, *audible + kRelativeGate) : std::nullopt;
}

}  // namespace

std::optional<Loudness> measure_loudness(MusicStream& stream, const std::atomic<bool>* cancel) {
    const std::uint32_t channels = stream.channels();
    if (stream.sample_rate() == 0 || channels == 0) {
        return std::nullopt;
    }
    EnergyMeter meter(stream.sample_rate(), channels);
    std::vector<std::int16_t> buffer(kReadFrames * channels);
    // Counts frames, not samples: at 44100 Hz it starts at 52,920,000. The cancel flag is looked
    // at once per read of at most 4096 frames.
    for (std::uint64_t left = stream.sample_rate() * kLongestSeconds; left > 0;) {
        if (cancel && *cancel) {
            return std::nullopt;
        }
        const std::size_t frames =
            stream.read(buffer.data(), std::min<std::uint64_t>(left, kReadFrames));
        if (frames == 0) {
            break;
        }
        for (std::size_t frame = 0; frame < frames; ++frame) {
            meter.add_frame(&buffer[frame * channels]);
        }
        left -= frames;
    }
    const std::optional<double> lufs = integrated_loudness(meter.tenths);
    return lufs ? std::optional(Loudness{*lufs, meter.peak / 32768.0f}) : std::nullopt;
}

}  // namespace trov
