#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/bindings/input_source.h"
#include "input/bindings/pad_target.h"

namespace trov {

/// Connects one physical input to one control of the pad. In the configuration a target's
/// bindings make one line: `Cross = key.Return | key.W ramp=0.12`.
struct Binding {
    PadTarget target;
    InputSource source;
    float deadzone = 0.0f;
    /// The deflection that already counts as full.
    float saturation = 1.0f;
    /// The exponent of the response.
    float curve = 1.0f;
    float scale = 1.0f;
    bool invert = false;
    /// The axis travels from -1 at rest to 1.
    bool pedal = false;
    /// Seconds to rise from nothing to full; falling takes half as long.
    float ramp = 0.0f;
    /// The value above which a button counts as pressed; 0 chooses one by the source.
    float threshold = 0.0f;

    /// The bindings of one line. Whatever does not parse is skipped.
    static std::vector<Binding> parse_line(std::string_view target_text,
                                           std::string_view value_text);
    /// One alternative of a line: the source, the options that differ from their defaults and
    /// the device tag.
    std::string source_with_options() const;

    bool operator==(const Binding&) const = default;
};

}  // namespace trov
