#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/bindings/presets.h"
#include "input/bindings/profile.h"

namespace trov {

struct IniDocument;

/// One player's custom profiles and the rules that choose between them and the built-in ones.
/// Throughout, `race` selects the race bindings and false the menus'. Main thread only.
struct PlayerBindings {
    /// Custom controller profiles for a pad, a wheel and a joystick.
    std::array<std::optional<Profile>, 3> menu_sets;
    std::array<std::optional<Profile>, 3> race_sets;
    /// Custom keyboard profiles, shared by all kinds of device.
    std::optional<Profile> keyboard_menu;
    std::optional<Profile> keyboard_race;
    std::string race_layout = kModernLayout;
    /// Whether stored custom profiles are in force.
    bool race_custom = true;
    bool menu_custom = true;
    /// The built-in keys are the second player's.
    bool second_keys = false;

    std::optional<Profile>& slot(DeviceKind kind, bool race, BindingSet which);
    const std::optional<Profile>& slot(DeviceKind kind, bool race, BindingSet which) const;

    /// The profile in force.
    const Profile& set(DeviceKind kind, bool race, BindingSet which) const;
    /// The controller and keyboard profiles in force, as one.
    Profile combined(DeviceKind kind, bool race) const;
    /// A custom profile is stored.
    bool has_custom(DeviceKind kind, bool race) const;
    /// A custom profile is stored and in force.
    bool custom(DeviceKind kind, bool race) const;
    bool controller_custom(DeviceKind kind, bool race) const;
    bool race_reads_menu(DeviceKind kind) const;
    /// The device tags that the controller profiles name.
    std::vector<std::string> devices() const;

    /// Turns the bindings in force into custom ones that can be edited.
    void begin_custom(DeviceKind kind, bool race);
    /// False when a button is offered for a two-way control.
    bool bind(DeviceKind kind, bool race, const PadTarget& target, const InputSource& source,
              bool replace, AxisInfo info);
    void clear(DeviceKind kind, bool race, const PadTarget& target, BindingSet which);
    /// Returns to the built-in bindings; the custom ones stay stored.
    void reset(DeviceKind kind, bool race);
    void use_custom(bool race);
    void set_race_layout(DeviceKind kind, std::string_view name);

    /// A wheel needs no stick dead zone.
    void drop_wheel_deadzones();
    /// Carries bindings made while the device counted as a joystick over to the wheel slots.
    void adopt_joystick_sets();

    /// `name` is the player's section, such as "player1".
    void load(const IniDocument& doc, const std::string& name);
    /// Reads the format that stored one profile for all devices. True when it held any controller
    /// binding.
    bool load_old(const IniDocument& doc, const std::string& name);
    void save(IniDocument& doc, const std::string& name) const;

private:
    bool switched_on(bool race) const { return race ? race_custom : menu_custom; }
    Profile& editable(DeviceKind kind, bool race, BindingSet which);
};

}  // namespace trov
