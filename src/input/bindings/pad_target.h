#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "input/bindings/input_source.h"
#include "pad/pad_state.h"

namespace trov {

constexpr std::size_t kExtraControlCount = 4;

/// The control of the emulated pad that a binding drives. Fields that do not apply to the kind
/// keep their defaults, so targets that mean the same control compare equal.
struct PadTarget {
    enum class Kind : std::uint8_t { None, Button, Axis, Extra };

    Kind kind = Kind::None;
    PadButton button = PadButton::Cross;
    PadAxis axis = PadAxis::LX;
    InputSource::Half half = InputSource::Half::None;
    std::uint8_t extra = 0;

    static constexpr PadTarget of(PadButton button) {
        return {.kind = Kind::Button, .button = button};
    }
    static constexpr PadTarget of(PadAxis axis, InputSource::Half half = InputSource::Half::None) {
        return {.kind = Kind::Axis, .axis = axis, .half = half};
    }

    /// The axis, whole or either half.
    bool is_on(PadAxis which) const { return kind == Kind::Axis && axis == which; }
    bool is_whole_axis() const { return kind == Kind::Axis && half == InputSource::Half::None; }

    std::string to_string() const;
    static bool parse(std::string_view text, PadTarget& out);

    bool operator==(const PadTarget&) const = default;
};

/// The target of extra race control `n`, at most the last one.
PadTarget extra_control(std::size_t n);

/// What the target does in a race ("Shift up"); empty when it does nothing.
std::string_view race_action_name(const PadTarget& target);

}  // namespace trov
