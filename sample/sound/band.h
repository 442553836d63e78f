#pragma once

#include <string_view>
#include <vector>

#include "sample/sound/writers.h"

namespace trov::sample {

/// A piece for keys, bass, a lead and drums, in four-four time. Patterns have a character for each
/// eighth note and repeat as needed: "." is a rest and "-" holds the note before it.
struct Tune {
    const char* title;
    int beats_per_minute;
    /// The key of the tonic of its major scale, around middle C.
    int tonic;
    /// One digit a bar: the degree of the scale that its chord is built on.
    std::string_view chords;
    /// Digits are degrees counted from the chord's root, which is 1.
    std::string_view melody;
    std::string_view bass;
    /// "k" kick, "s" snare, "h" hi-hat.
    std::string_view drums;
    /// How many times the chords are played; 0 loops for ever.
    int verses = 0;

    double beat_seconds() const { return 60.0 / beats_per_minute; }
    int beats() const { return 4 * static_cast<int>(chords.size()) * (verses > 0 ? verses : 1); }
};

/// The instruments that `arrange` writes for.
sound::InstBank band_instruments();
SequenceDraft arrange(const Tune& tune);

}  // namespace trov::sample
