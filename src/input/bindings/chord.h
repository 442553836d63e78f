#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/bindings/input_source.h"

namespace trov {

constexpr std::size_t kMaxChordInputs = 4;

/// Up to four inputs of one binding set, held together: "pad.leftshoulder+pad.rightshoulder".
struct Chord {
    std::vector<InputSource> inputs;

    /// The set of the first input; an empty chord counts as a controller's.
    BindingSet set() const;
    /// Adds the input unless it is there already. False when the chord is full or of the other
    /// set.
    bool add(const InputSource& input);

    /// The text form without device tags.
    std::string to_string() const;
    /// The text form that `parse` reads back whole.
    std::string with_devices() const;
    static bool parse(std::string_view text, Chord& out);

    bool operator==(const Chord&) const = default;
};

/// An axis is held from half way and released only near its rest; between, it is neither.
bool chord_input_held(const InputSource& input, float value);
bool chord_input_released(const InputSource& input, float value);
/// The same key, button, hat direction or axis, whichever half.
bool same_physical_input(const InputSource& a, const InputSource& b);

}  // namespace trov
