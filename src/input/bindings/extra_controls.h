#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The process-wide names and default bindings of the four extra race controls. Main thread only.
// A control number beyond the last is ignored.

namespace trov {

struct ExtraDefault {
    std::size_t index = 0;
    /// The preset kind it belongs to: "pad", "wheel", "keyboard" or "joystick".
    std::string preset;
    bool race = false;
    /// The value of a binding line.
    std::string binding;
};

void name_extra_control(std::size_t n, std::string name);
std::string_view extra_control_name(std::size_t n);
void add_extra_control_default(std::size_t n, std::string preset, bool race, std::string binding);
const std::vector<ExtraDefault>& extra_control_defaults();
void clear_extra_controls();
/// Changes whenever the defaults do, so that cached presets know to rebuild.
int extra_controls_generation();

}  // namespace trov
