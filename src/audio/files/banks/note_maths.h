#pragma once

// The fixed-point laws shared by everything that plays a bank. Any thread may call them.

namespace trov::sound {

/// The pitch at which a sample plays at its own rate.
constexpr int kUnitPitch = 4096;
/// The rate of the disc's samples.
constexpr int kSampleRate = 44100;
/// Volumes have 14 fraction bits; voices take at most one less than unity.
constexpr int kUnitVolume = 0x4000;
constexpr int kMaxVolume = kUnitVolume - 1;

/// Both are in 1/256 semitone. The result is cut to 16 bits, as on the console.
int note_to_pitch(int note, int root);
/// Constant-power gains, 0..16384, for a pan from 0 (left) to 127.
void pan_gains(int pan, int& left, int& right);
/// A quarter sine from position 0..1024 to gain 0..4096.
int crossfade_gain(int position);

}  // namespace trov::sound
