/*
 * Reads and writes the value of a binding line. `parse_line` splits it at `|` and hands the pieces
 * to `parse_alternative`, where the first word is the source and the rest are options;
 * `source_with_options` does the reverse for one binding. Both directions use the same two option
 * tables, so an option added there is read and written alike.
 */
#include "input/bindings/binding.h"

#include <cmath>
#include <optional>

#include "core/text/strings.h"
#include "input/bindings/device_tag.h"
#include "input/settings/setting_values.h"

namespace trov {
namespace {

// Pairs an option's word with the member it sets, so one loop can serve a whole table.
template <class T>
struct Option {
    const char* name;
    T Binding::*field;
};

constexpr Option<float> kNumberOptions[] = {
    {"deadzone", &Binding::deadzone}, {"saturation", &Binding::saturation},
    {"curve", &Binding::curve},       {"scale", &Binding::scale},
    {"ramp", &Binding::ramp},         {"threshold", &Binding::threshold}};
constexpr Option<bool> kFlagOptions[] = {{"invert", &Binding::invert}, {"pedal", &Binding::pedal}};

// Text without a number, an infinity or a NaN gives 0.
float option_number(std::string_view text) {
    const float number = leading_float(text).value_or(0.0f);
    return std::isfinite(number) ? number : 0.0f;
}

// A word without `=` has the value 1: `invert` sets the flag and `invert=0` clears it. Unknown
// words change nothing.
void apply_option(Binding& binding, std::string_view word) {
    const std::size_t equals = word.find('=');
    const bool has_value = equals != word.npos;
    const std::string name = to_lower(word.substr(0, equals));
    const std::string_view value = has_value ? word.substr(equals + 1) : "1";
    for (const auto& option : kNumberOptions) {
        if (name == option.name) {
            binding.*option.field = option_number(value);
        }
    }
    for (const auto& option : kFlagOptions) {
        if (name == option.name) {
            binding.*option.field = option_number(value) != 0.0f;
        }
    }
    // A bare `device` is ignored, or the implied 1 would become the tag.
    if (name == "device" && has_value) {
        binding.source.device = unescape_tag(value);
    }
}

std::optional<Binding> parse_alternative(const PadTarget& target, std::string_view text) {
    const auto words = split(trim(text), ' ');
    Binding binding;
    binding.target = target;
    if (!InputSource::parse(trim(words.front()), binding.source)) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        apply_option(binding, trim(words[i]));
    }
    return binding;
}

}  // namespace

std::vector<Binding> Binding::parse_line(std::string_view target_text,
                                         std::string_view value_text) {
    std::vector<Binding> bindings;
    PadTarget target;
    if (!PadTarget::parse(trim(target_text), target)) {
        return bindings;
    }
    for (const std::string_view alternative : split(value_text, '|')) {
        if (auto binding = parse_alternative(target, alternative)) {
            bindings.push_back(std::move(*binding));
        }
    }
    return bindings;
}

std::string Binding::source_with_options() const {
    const Binding defaults;
    std::string text = source.to_string();
    for (const auto& option : kNumberOptions) {
        // A ramp of 0.12 adds ` ramp=0.12`; `%g` keeps six significant digits.
        if (this->*option.field != defaults.*option.field) {
            text += strprintf(" %s=%g", option.name, this->*option.field);
        }
    }
    for (const auto& option : kFlagOptions) {
        if (this->*option.field) {
            text += strprintf(" %s", option.name);
        }
    }
    if (!source.device.empty()) {
        // An unescaped `|` or space in the tag would split the line or the option when read back,
        // and `%` starts an escape. `My Wheel` becomes `My%20Wheel`.
        text += " device=" + escape_tag(source.device, "|% ");
    }
    return text;
}

}  // namespace trov
