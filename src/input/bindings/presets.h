#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "input/bindings/profile.h"

// The built-in bindings. Main thread only.

namespace trov {

enum class DeviceKind : std::uint8_t { Pad, Wheel, Keyboard, Joystick };

constexpr const char* kModernLayout = "modern";
/// The game's own layout: races read the menu bindings.
constexpr const char* kOriginalLayout = "zv3";

std::string_view pad_preset();
/// "pad", "wheel", "keyboard" or "joystick".
std::string_view device_kind_preset(DeviceKind kind);
const std::vector<std::string_view>& race_layout_names();

/// The menu bindings of a preset kind, keyboard included.
Profile make_preset(std::string_view kind);
Profile make_race_preset(std::string_view layout, std::string_view kind);
void add_wheel(Profile& profile);
void add_extra_defaults(Profile& profile, std::string_view kind, bool race);

/// A cached built-in profile, valid until the extra controls' defaults change. `second_keys`
/// selects the second player's side of the keyboard.
const Profile& layout(DeviceKind kind, bool race, BindingSet set, bool second_keys);
/// The whole pad preset, cached in the same way.
const Profile& pad_layout();

using MenuRaceCopy = std::function<std::vector<Binding>(const Binding&)>;
/// The race bindings that one menu binding becomes when the original layout is customised.
std::vector<Binding> menu_race_copy(const Binding& binding);
/// Replaces that conversion; an empty function restores it.
void set_menu_race_copy(MenuRaceCopy copy);

}  // namespace trov
