#include "audio/mixer/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "audio/mixer/fixed_point.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace trov {
namespace {

constexpr int kVolumeGlide = 64;
constexpr std::uint32_t kBlockSpan = kAdpcmFrameSamples << 12;

/// The weights of the four samples, oldest first, at each of 256 fractions.
using GaussTable = std::array<std::array<std::int16_t, 4>, 256>;

/// The hardware has this table in ROM. Here it is computed as a windowed sinc, which gives the
/// same shape; single entries may be off by one.
GaussTable make_gauss_table() {
    constexpr double kPi = std::numbers::pi;
    constexpr double kSetSum = 32640;
    std::array<double, 512> curve;
    for (int n = 0; n < 512; ++n) {
        const double k = n + 0.5;
        const double window =
            0.42 + 0.5 * std::cos(2 * kPi * k / 1023) + 0.08 * std::cos(4 * kPi * k / 1023);
        curve[511 - n] = std::sin(2.048 * kPi * k / 1024) * window / k;
    }
    const double scale = kSetSum * 128 / std::accumulate(curve.begin(), curve.end(), 0.0);

    GaussTable table;
    for (int i = 0; i < 256; ++i) {
        const double set[] = {curve[255 - i], curve[511 - i], curve[256 + i], curve[i]};
        const double excess = std::accumulate(set, set + 4, 0.0) * scale - kSetSum;
        for (int tap = 0; tap < 4; ++tap) {
            table[i][tap] = static_cast<std::int16_t>(std::lround(set[tap] * scale - excess / 4));
        }
    }
    return table;
}

const GaussTable kGauss = make_gauss_table();

}  // namespace

int gauss_interpolate(const std::int16_t* h, std::uint32_t fraction) {
    const std::int16_t* g = kGauss[fraction >> 4].data();
#if defined(__SSE2__)
    const __m128i samples = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(h));
    const __m128i weights = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(g));
    const __m128i low = _mm_mullo_epi16(samples, weights);
    const __m128i high = _mm_mulhi_epi16(samples, weights);
    const __m128i products = _mm_srai_epi32(_mm_unpacklo_epi16(low, high), 15);
    const __m128i pairs = _mm_add_epi32(products, _mm_shuffle_epi32(products, 0x4E));
    return _mm_cvtsi128_si32(_mm_add_epi32(pairs, _mm_shuffle_epi32(pairs, 0xB1)));
#elif defined(__ARM_NEON)
    const int32x4_t products = vshrq_n_s32(vmull_s16(vld1_s16(h), vld1_s16(g)), 15);
    return vaddvq_s32(products);
#else
    return ((h[0] * g[0]) >> 15) + ((h[1] * g[1]) >> 15) + ((h[2] * g[2]) >> 15) +
           ((h[3] * g[3]) >> 15);
#endif
}

namespace {

/// A Catmull-Rom spline between the middle two samples.
int cubic(const std::int16_t* h, std::uint32_t fraction) {
    const auto along = [&](std::int64_t x) { return (x * fraction) >> 12; };
    const int a = 3 * (h[1] - h[2]) + h[3] - h[0];
    const int b = 2 * h[0] - 5 * h[1] + 4 * h[2] - h[3];
    const int c = h[2] - h[0];
    return clamp16((along(c) + 2 * h[1] + along(along(b)) + along(along(along(a)))) / 2);
}

int glide(int from, int to) {
    return from + std::clamp(to - from, -kVolumeGlide, kVolumeGlide);
}

void add_scaled(StereoSum& sum, int sample, int level, StereoSum volume) {
    const int shaped = (level * sample) >> 15;
    sum.left += (volume.left * shaped) >> 14;
    sum.right += (volume.right * shaped) >> 14;
}

/// The same for a run of frames at one level and volume. The level and the volumes, which glide
/// between 16-bit targets, fit 16 bits; held as such, every product is a 16-by-16-bit one, which
/// the compiler can do for several frames at once even without 32-bit vector multiplies.
void add_scaled(std::span<const std::int16_t> samples, std::span<StereoSum> out, int level,
                StereoSum volume) {
    const auto gain = static_cast<std::int16_t>(level);
    const auto left = static_cast<std::int16_t>(volume.left);
    const auto right = static_cast<std::int16_t>(volume.right);
    for (std::size_t frame = 0; frame < samples.size(); ++frame) {
        const auto shaped = static_cast<std::int16_t>((gain * samples[frame]) >> 15);
        out[frame].left += (left * shaped) >> 14;
        out[frame].right += (right * shaped) >> 14;
    }
}

}  // namespace

VoiceParams region_voice(const SampleData& data, const sound::InstRegion& region, int pan_offset) {
    int left = 0;
    int right = 0;
    sound::pan_gains(region.pan + pan_offset, left, right);
    return {.data = data,
            .offset = region.address,
            .pitch = static_cast<std::uint16_t>(region.effect_pitch()),
            .left = static_cast<std::int16_t>(mul14(region.volume, left)),
            .right = static_cast<std::int16_t>(mul14(region.volume, right)),
            .adsr1 = region.adsr1,
            .adsr2 = region.adsr2,
            .reverb = region.reverb(),
            .priority = region.priority};
}

std::array<std::int16_t, 4> gauss_weights(int i) {
    return kGauss[std::clamp(i, 0, 255)];
}

std::uint16_t hardware_pitch(std::uint16_t pitch) {
    constexpr int kRateRatio = 3763;  // 44100 / 48000
    return static_cast<std::uint16_t>(std::min((pitch * kRateRatio) >> 12, 0x4000));
}

Voice::Voice(const VoiceParams& params)
    : envelope(params.adsr1, params.adsr2),
      reverb(params.reverb),
      priority(params.priority),
      bus(params.bus),
      data(params.data),
      position(params.offset),
      loop(params.offset),
      step(hardware_pitch(params.pitch)),
      volume{params.left, params.right},
      target(volume) {}

void Voice::stop() {
    envelope.stop();
    data.reset();
}

bool Voice::next_block() {
    if (flags & kAdpcmEnd) {
        if (!(flags & kAdpcmRepeat)) {
            return false;
        }
        position = loop;
    }
    if (!fits(*data, position, kAdpcmFrameBytes)) {
        return false;
    }
    std::copy(window.end() - kCarriedSamples, window.end(), window.begin());
    flags = decoder.decode_frame(data->data() + position, &window[kCarriedSamples]);
    if (flags & kAdpcmLoopStart) {
        loop = position;
    }
    position += kAdpcmFrameBytes;
    return true;
}

/// Returns how many frames there were before the sample ended.
/// The Gaussian weights of a step add up to less than one even counting negative ones as positive,
/// so its samples stay within 16 bits as the cubic ones, which are clamped, do.
template <class Interpolate>
std::size_t Voice::resample(std::span<std::int16_t> out, Interpolate interpolate) {
    std::uint32_t at = cursor;
    for (std::size_t frame = 0; frame < out.size(); ++frame) {
        at += step;
        if (at >= kBlockSpan) {
            if (!next_block()) {
                return frame;
            }
            at -= kBlockSpan;
        }
        out[frame] = static_cast<std::int16_t>(interpolate(&window[at >> 12], at & 0xFFF));
    }
    cursor = at;
    return out.size();
}

void Voice::shape(std::span<const std::int16_t> samples, std::span<StereoSum> out) {
    const auto settled = [&] {
        return volume.left == target.left && volume.right == target.right && envelope.steady();
    };
    std::size_t frame = 0;
    for (; frame < samples.size() && !settled(); ++frame) {
        envelope.step();
        volume = {glide(volume.left, target.left), glide(volume.right, target.right)};
        add_scaled(out[frame], samples[frame], envelope.level(), volume);
        if (!sounding()) {
            return;
        }
    }
    // Most of the time nothing moves.
    add_scaled(samples.subspan(frame), out.subspan(frame), envelope.level(), volume);
}

void Voice::render(std::span<StereoSum> out, Interpolation interpolation) {
    std::array<std::int16_t, kVoiceChunk> buffer;
    const std::span samples(buffer.data(), out.size());
    const std::size_t frames =
        interpolation == Interpolation::gauss
            ? resample(samples,
                       [](const auto* h, auto fraction) { return gauss_interpolate(h, fraction); })
            : resample(samples, [](const auto* h, auto fraction) { return cubic(h, fraction); });
    shape(samples.first(frames), out);
    if (frames < out.size() || !sounding()) {
        stop();
    }
}

}  // namespace trov
