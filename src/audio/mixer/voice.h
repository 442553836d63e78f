#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "audio/files/banks/inst_bank.h"
#include "audio/mixer/envelope.h"

namespace trov {

enum class VoiceBus : std::uint8_t { sfx, music };
enum class Interpolation : std::uint8_t { gauss, cubic };

/// A request for a voice.
struct VoiceParams {
    SampleData data;
    /// Of the sample's first frame, in bytes.
    std::uint32_t offset = 0;
    std::uint16_t pitch = sound::kUnitPitch;
    /// A negative volume inverts that channel's phase.
    std::int16_t left = 0;
    std::int16_t right = 0;
    std::uint16_t adsr1 = 0;
    std::uint16_t adsr2 = 0;
    bool reverb = false;
    /// A larger value is easier to steal.
    std::uint8_t priority = 0;
    VoiceBus bus = VoiceBus::sfx;
};

/// A region as a sound effect: at its lowest key, with its own volume and priority, and with its
/// pan moved by `pan_offset`.
VoiceParams region_voice(const SampleData& data, const sound::InstRegion& region,
                         int pan_offset = 0);

/// The step for each 48 kHz frame that plays a 44.1 kHz sample at that pitch.
std::uint16_t hardware_pitch(std::uint16_t pitch);

/// The weights of the four samples of the Gaussian interpolation, oldest first, at step `i`
/// (0..255) of the interval between the middle two.
std::array<std::int16_t, 4> gauss_weights(int i);

/// The Gaussian interpolation of the four samples from `h` at `fraction` (12 bits) of the interval
/// between the middle two: each sample times its weight, every product cut to 15 fraction bits
/// before they are added. Each processor's vector unit takes the four products at once where it
/// can.
int gauss_interpolate(const std::int16_t* h, std::uint32_t fraction);

struct StereoSum {
    std::int32_t left = 0;
    std::int32_t right = 0;
};

/// One of the mixer's voices. A plain value, so that the mixer can render from a copy.
class Voice {
public:
    Voice() = default;
    explicit Voice(const VoiceParams& params);

    bool sounding() const { return envelope.phase() != Envelope::Phase::off; }
    void stop();
    void set_pitch(std::uint16_t pitch) { step = hardware_pitch(pitch); }
    /// The volume glides there, so that it does not click.
    void set_volume(std::int16_t left, std::int16_t right) { target = {left, right}; }
    /// Adds the next frames to `out`.
    void render(std::span<StereoSum> out, Interpolation interpolation);

    Envelope envelope;
    bool reverb = false;
    std::uint8_t priority = 0;
    VoiceBus bus = VoiceBus::sfx;

private:
    /// Interpolation looks at four samples, so the last three of a block stay before the next.
    static constexpr std::size_t kCarriedSamples = 3;

    bool next_block();
    template <class Interpolate>
    std::size_t resample(std::span<std::int16_t> out, Interpolate interpolate);
    void shape(std::span<const std::int16_t> samples, std::span<StereoSum> out);

    SampleData data;
    std::uint32_t position = 0;
    std::uint32_t loop = 0;
    std::uint8_t flags = 0;
    PsAdpcmDecoder decoder;
    std::array<std::int16_t, kCarriedSamples + kAdpcmFrameSamples> window{};
    /// Where in the window the oldest of the four samples is, with 12 fraction bits.
    std::uint32_t cursor = (kAdpcmFrameSamples - 1) << 12;
    std::uint16_t step = 0;
    StereoSum volume;
    StereoSum target;
};

/// The most frames that one call of `Voice::render` takes.
constexpr std::size_t kVoiceChunk = 256;

}  // namespace trov
