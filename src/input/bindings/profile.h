#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/bindings/binding.h"

namespace trov {

/// The name of a profile the player has edited.
constexpr const char* kCustomProfile = "custom";
/// The dead zone a stick gets when it is bound to an axis.
constexpr float kStickDeadzone = 0.08f;

/// What was known about an axis when it was captured.
struct AxisInfo {
    /// It belongs to a racing wheel.
    bool wheel = false;
    /// Its value before it moved; a pedal rests near -1 or 1.
    float rest = 0.0f;
};

/// A named, ordered list of bindings. A target may have several.
struct Profile {
    std::string name;
    std::vector<Binding> bindings{};

    /// Appends the bindings of one configuration line.
    void add(std::string_view target_text, std::string_view value_text);
    void remove_target(const PadTarget& target);
    /// Adds a binding with options that suit the source, and marks the profile as custom.
    void bind(const PadTarget& target, const InputSource& source, bool replace, AxisInfo info);
    bool keyboard_only() const;
    /// The distinct device tags, in order of first appearance.
    std::vector<std::string> devices() const;
};

/// The profile's bindings of one set.
Profile part_of(const Profile& profile, BindingSet set);
/// The same bindings, whatever their order and the profiles' names.
bool same_bindings(const Profile& a, const Profile& b);

}  // namespace trov
