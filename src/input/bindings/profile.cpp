/*
 * Edits, filters and compares lists of bindings. A captured input goes through bind, which derives
 * the options from the target, the source and the axis's rest value, clears what it replaces,
 * appends the result and renames the profile. Configuration lines go through add, which appends
 * whatever the parser returns and leaves the name alone.
 */
#include "input/bindings/profile.h"

#include <algorithm>
#include <cmath>

namespace trov {
namespace {

using Kind = InputSource::Kind;

constexpr float kPedalRest = 0.5f;

// For a target that is not a whole axis, a device axis resting at -1 becomes a pedal without
// inversion, and one resting at 1 an inverted pedal. One resting at 0.2 is within kPedalRest and
// keeps its captured half.
Binding make_binding(const PadTarget& target, const InputSource& source, AxisInfo info) {
    Binding binding{target, source};
    if (target.is_whole_axis() && source.is_axis()) {
        // A whole axis needs both directions of its source, so the half noted at capture is
        // dropped.
        binding.source.half = InputSource::Half::None;
    }
    if (!source.is_device_axis()) {
        return binding;
    }
    if (!target.is_whole_axis() && std::abs(info.rest) > kPedalRest) {
        binding.source.half = InputSource::Half::None;
        binding.pedal = true;
        binding.invert = info.rest > 0.0f;
    } else if (target.kind == PadTarget::Kind::Axis && !info.wheel) {
        binding.deadzone = kStickDeadzone;
    }
    return binding;
}

// Duplicates stay in the list, so two profiles match only if each line occurs equally often in
// both.
std::vector<std::string> sorted_lines(const Profile& profile) {
    std::vector<std::string> lines;
    for (const Binding& binding : profile.bindings) {
        lines.push_back(binding.target.to_string() + "=" + binding.source_with_options());
    }
    std::ranges::sort(lines);
    return lines;
}

}  // namespace

void Profile::add(std::string_view target_text, std::string_view value_text) {
    for (Binding& binding : Binding::parse_line(target_text, value_text)) {
        bindings.push_back(std::move(binding));
    }
}

void Profile::remove_target(const PadTarget& target) {
    std::erase_if(bindings, [&](const Binding& b) { return b.target == target; });
}

void Profile::bind(const PadTarget& target, const InputSource& source, bool replace,
                   AxisInfo info) {
    Binding binding = make_binding(target, source, info);
    if (replace && target.is_whole_axis()) {
        // This also clears bindings to a part of the axis, which an exact comparison of targets
        // would leave behind.
        std::erase_if(bindings, [&](const Binding& b) { return b.target.is_on(target.axis); });
    } else if (replace) {
        remove_target(binding.target);
    }
    // This step runs whether or not replace is set.
    if (!binding.source.paddle_name().empty()) {
        // A paddle drives one target at a time.
        std::erase_if(bindings, [&](const Binding& b) {
            return b.source == binding.source && b.target != binding.target;
        });
    }
    bindings.push_back(std::move(binding));
    name = kCustomProfile;
}

bool Profile::keyboard_only() const {
    // An empty list counts as keyboard only, and so do bindings without a source.
    return std::ranges::all_of(bindings, [](const Binding& b) {
        const Kind kind = b.source.kind;
        return kind == Kind::None || kind == Kind::Key || kind == Kind::MouseButton ||
               kind == Kind::MouseAxis;
    });
}

std::vector<std::string> Profile::devices() const {
    std::vector<std::string> tags;
    for (const Binding& binding : bindings) {
        const std::string& tag = binding.source.device;
        if (!tag.empty() && std::ranges::find(tags, tag) == tags.end()) {
            tags.push_back(tag);
        }
    }
    return tags;
}

Profile part_of(const Profile& profile, BindingSet set) {
    Profile part = profile;
    std::erase_if(part.bindings, [&](const Binding& b) { return binding_set(b.source) != set; });
    return part;
}

bool same_bindings(const Profile& a, const Profile& b) {
    return sorted_lines(a) == sorted_lines(b);
}

}  // namespace trov
