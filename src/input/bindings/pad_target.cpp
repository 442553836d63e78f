/*
 * Converts pad targets to and from their configuration text and looks up what they do in a race.
 * The text of a button, axis or extra control from to_string is the form that parse looks for, so
 * the two must change together. Both lookups go by whole PadTarget equality or exact text.
 */
#include "input/bindings/pad_target.h"

#include <algorithm>
#include <utility>

namespace trov {
namespace {

using Half = InputSource::Half;

// Matching covers the half as well, so an axis half needs its own row: "LX-" is found, while "RY-"
// has no row and gets an empty name.
constexpr std::pair<PadTarget, std::string_view> kRaceActions[] = {
    {PadTarget::of(PadButton::R3), "Perf. overlay"},
    {PadTarget::of(PadButton::Start), "Pause"},
    {PadTarget::of(PadButton::Right), "Steer right"},
    {PadTarget::of(PadButton::Left), "Steer left"},
    {PadTarget::of(PadButton::L2), "Shift down"},
    {PadTarget::of(PadButton::R2), "Shift up"},
    {PadTarget::of(PadButton::L1), "Look back"},
    {PadTarget::of(PadButton::R1), "Change view"},
    {PadTarget::of(PadButton::Triangle), "Reverse"},
    {PadTarget::of(PadButton::Circle), "Handbrake"},
    {PadTarget::of(PadButton::Cross), "Accelerate"},
    {PadTarget::of(PadButton::Square), "Brake"},
    {PadTarget::of(PadAxis::LX), "Steer"},
    {PadTarget::of(PadAxis::LX, Half::Negative), "Steer"},
    {PadTarget::of(PadAxis::LX, Half::Positive), "Steer"},
    {PadTarget::of(PadAxis::RX, Half::Negative), "Look left"},
    {PadTarget::of(PadAxis::RX, Half::Positive), "Look right"},
    {PadTarget::of(PadAxis::RX), "Look left / right"},
    {PadTarget::of(PadAxis::RY), "Look ahead / behind"},
};

}  // namespace

std::string PadTarget::to_string() const {
    switch (kind) {
    case Kind::Button:
        return std::string(pad_button_name(button));
    case Kind::Axis:
        return std::string(pad_axis_name(axis)).append(half_sign(half));
    case Kind::Extra:
        // Counted from one in text: extra 0 is written "Extra1".
        return "Extra" + std::to_string(extra + 1);
    case Kind::None:
        break;
    }
    return "none";
}

bool PadTarget::parse(std::string_view text, PadTarget& out) {
    out = {};
    for (std::size_t n = 0; n < kExtraControlCount; ++n) {
        if (text == extra_control(n).to_string()) {
            out = extra_control(n);
            return true;
        }
    }
    if (const auto button = pad_button_from_name(text)) {
        out = of(*button);
        return true;
    }
    // Comes before the axis lookup because it shortens the text: "LX-" becomes "LX" with the
    // negative half, and plain "LX" means the whole axis.
    const Half half = take_half_sign(text);
    if (const auto axis = pad_axis_from_name(text)) {
        out = of(*axis, half);
        return true;
    }
    // Here `out` is still the Kind::None target set at the start.
    return false;
}

PadTarget extra_control(std::size_t n) {
    // Clamped rather than rejected: with four controls, n = 7 gives index 3.
    return {.kind = PadTarget::Kind::Extra,
            .extra = static_cast<std::uint8_t>(std::min(n, kExtraControlCount - 1))};
}

std::string_view race_action_name(const PadTarget& target) {
    for (const auto& [known, name] : kRaceActions) {
        if (known == target) {
            return name;
        }
    }
    return {};
}

}  // namespace trov
