/*
 * Holds the chord's text form and the rules on which inputs may stand together. `parse` finds the
 * next joining `+`, reads the input before it and puts it through `add`, so text meets the same
 * limits as captured input. The held and released tests first turn the value towards the bound
 * half, then compare it with fixed levels.
 */
#include "input/bindings/chord.h"

#include <algorithm>
#include <optional>

#include "core/text/strings.h"
#include "input/bindings/device_tag.h"

namespace trov {
namespace {

constexpr std::string_view kDeviceOption = " device=";
constexpr float kHeldLevel = 0.5f;
constexpr float kAxisReleasedLevel = 0.08f;

std::optional<InputSource> parse_input(std::string_view text) {
    text = trim(text);
    const std::size_t option = text.find(kDeviceOption);
    InputSource input;
    if (!InputSource::parse(trim(text.substr(0, option)), input)) {
        return std::nullopt;
    }
    if (option != text.npos) {
        input.device = unescape_tag(trim(text.substr(option + kDeviceOption.size())));
    }
    return input;
}

/// A "+" joins inputs, but it also ends a positive axis half and is in the names of keypad keys.
bool belongs_to_source(std::string_view text, std::size_t plus) {
    // `key.Keypad_` is no key, so the `+` in `key.Keypad_+` must be part of the name.
    if (!parse_input(text.substr(0, plus))) {
        return true;
    }
    const std::string_view after = trim(text.substr(plus + 1));
    // In `pad.leftx++pad.south` another `+` follows, so the first is the axis half; in
    // `pad.leftx+pad.south` an input follows, so it joins. `after` is trimmed, hence the trimmed
    // option text.
    const bool source_ends =
        after.empty() || after.starts_with('+') || after.starts_with(trim(kDeviceOption));
    InputSource with_plus;
    return source_ends && InputSource::parse(trim(text.substr(0, plus + 1)), with_plus);
}

std::size_t find_separator(std::string_view text) {
    const std::size_t plus = text.find('+');
    // No source has more than one "+" in its name.
    return plus != text.npos && belongs_to_source(text, plus) ? text.find('+', plus + 1) : plus;
}

std::string join_inputs(const Chord& chord, bool with_devices) {
    std::string text;
    for (const InputSource& input : chord.inputs) {
        text += (text.empty() ? "" : "+") + input.to_string();
        if (with_devices && !input.device.empty()) {
            // `+` is escaped as well, since `find_separator` would take it for a join; `|` parts
            // the chords of an action's line.
            text.append(kDeviceOption).append(escape_tag(input.device, " %+|"));
        }
    }
    return text;
}

// A negative half at -0.7 reads as 0.7. An axis without a half keeps its sign, so it counts as
// held towards the positive end only.
float towards_half(const InputSource& input, float value) {
    return input.is_axis() && input.half == InputSource::Half::Negative ? -value : value;
}

}  // namespace

BindingSet Chord::set() const {
    return inputs.empty() ? BindingSet::Controller : binding_set(inputs.front());
}

bool Chord::add(const InputSource& input) {
    // Checked before the limit, so a repeated input succeeds even in a full chord.
    if (std::ranges::find(inputs, input) != inputs.end()) {
        return true;
    }
    if (inputs.size() == kMaxChordInputs || (!inputs.empty() && binding_set(input) != set())) {
        return false;
    }
    inputs.push_back(input);
    return true;
}

std::string Chord::to_string() const {
    return join_inputs(*this, false);
}

std::string Chord::with_devices() const {
    return join_inputs(*this, true);
}

bool Chord::parse(std::string_view text, Chord& out) {
    out = {};
    while (true) {
        const std::size_t separator = find_separator(text);
        const std::optional<InputSource> input = parse_input(text.substr(0, separator));
        if (!input || !out.add(*input)) {
            // `out` keeps the inputs read before the failure, so callers must look at the result
            // first.
            return false;
        }
        if (separator == text.npos) {
            return true;
        }
        text.remove_prefix(separator + 1);
    }
}

bool chord_input_held(const InputSource& input, float value) {
    return towards_half(input, value) >= kHeldLevel;
}

// An axis at 0.3 is neither held nor released; a button has no such gap, as both tests use 0.5.
bool chord_input_released(const InputSource& input, float value) {
    return towards_half(input, value) < (input.is_axis() ? kAxisReleasedLevel : kHeldLevel);
}

// Two hat inputs match when their directions share a bit.
bool same_physical_input(const InputSource& a, const InputSource& b) {
    return a.kind == b.kind && a.index == b.index && a.device == b.device &&
           (a.kind != InputSource::Kind::JoystickHat || (a.hat & b.hat) != 0);
}

}  // namespace trov
