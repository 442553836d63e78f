#pragma once

#include <cstdint>
#include <vector>

#include "audio/files/banks/note_maths.h"
#include "audio/files/ps_adpcm.h"

namespace trov::sound {

/// One sample and how to play it.
struct InstRegion {
    /// In bytes from the start of the bank's data.
    std::uint32_t address = 0;
    std::int16_t volume = 0;
    /// The note at which the sample plays at its own rate, in 1/256 semitone.
    std::uint16_t center = 0;
    std::uint16_t reserved = 0;
    std::uint8_t priority = 0;
    std::uint8_t pan = 64;
    std::uint8_t flags = 0;
    std::uint8_t low_key = 0;
    std::uint8_t high_key = 0;
    /// Semitones of a full pitch bend.
    std::uint8_t bend_down = 0;
    std::uint8_t bend_up = 0;
    std::uint16_t adsr1 = 0;
    std::uint16_t adsr2 = 0;

    bool reverb() const { return (flags & 1) != 0; }
    bool plays(int key) const { return low_key <= key && key <= high_key; }
    /// Sound effects play at their lowest key.
    int effect_pitch() const { return note_to_pitch(low_key * 256, center); }
};

/// An instrument of the sequenced music.
struct InstProgram {
    std::uint8_t pan = 64;
    std::int16_t volume = 0;
    std::vector<std::uint8_t> regions{};
};

/// An "INST" file. It never changes once parsed, so threads may share it.
struct InstBank {
    std::vector<InstRegion> regions;
    std::vector<InstProgram> programs;
    SampleData data;

    /// Throws FormatError.
    static InstBank parse(ByteSpan file);
};

}  // namespace trov::sound
