/*
 * Integer pitch and gain laws, looked up in tables that are built on first use. Function-local
 * statics make that first use thread-safe, and nothing changes the tables afterwards.
 */
#include "audio/files/banks/note_maths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/maths/numeric.h"

namespace trov::sound {
namespace {

constexpr int kOctave = 12 * 256;
constexpr int kStepsInOctave = 384;

template <std::size_t Size, class Curve>
std::array<std::uint16_t, Size> tabulate(Curve curve) {
    std::array<std::uint16_t, Size> table;
    for (std::size_t i = 0; i < Size; ++i) {
        table[i] = static_cast<std::uint16_t>(std::lround(curve(static_cast<double>(i))));
    }
    return table;
}

double quarter_sine(double fraction) {
    return std::sin(fraction * std::numbers::pi / 2);
}

}  // namespace

int note_to_pitch(int note, int root) {
    static const auto table =
        tabulate<kStepsInOctave>([](double i) { return std::exp2(i / kStepsInOctave) * 16384; });
    // Splits the interval into whole octaves and a remainder of 0..3071, also when the note lies
    // below the root. Equal notes give table[0] >> 2 = 4096, the unit pitch; an octave up gives
    // 8192. The clamp on the octave keeps the shift valid for 32 bits.
    const int within = wrap_index(note - root, kOctave);
    // The table lies two octaves above the unit pitch.
    const int octave = std::clamp((note - root - within) / kOctave - 2, -16, 16);
    const std::uint32_t pitch = table[within / (kOctave / kStepsInOctave)];
    return static_cast<std::uint16_t>(octave < 0 ? pitch >> -octave : pitch << octave);
}

void pan_gains(int pan, int& left, int& right) {
    static const auto table =
        tabulate<128>([](double i) { return quarter_sine(i / 127) * kUnitVolume; });
    pan = std::clamp(pan, 0, 127);
    // The two indices mirror each other, giving a sine and a cosine whose squares add up to a
    // constant. Pan 0 is all left.
    left = table[127 - pan];
    right = table[pan];
}

int crossfade_gain(int position) {
    static const auto table =
        tabulate<1025>([](double i) { return quarter_sine(i / 1024) * 4096; });
    // Halfway, at 512, the gain is 2896 rather than 2048.
    return table[std::clamp(position, 0, 1024)];
}

}  // namespace trov::sound
