#pragma once

#include <span>
#include <string_view>

namespace trov {

/// A variable of the environment (or of `--env NAME=value`) that changes how the program runs.
/// Every one that the code reads is listed here, once: `trov --help` prints this table, and a
/// test compares it with the names that the sources read.
struct EnvironmentSwitch {
    std::string_view name;     ///< e.g. "TROV_SHOT_FRAME"
    std::string_view value;    ///< the form of its value, written after the name: "=<n>"
    std::string_view meaning;  ///< what it does; wrapped at spaces, and '\n' starts a new line
};

/// Switches about one area, and the documents that say more of them (empty when none does).
struct SwitchGroup {
    std::string_view title;
    std::string_view docs;
    std::span<const EnvironmentSwitch> switches;
};

/// The table, in the order that `trov --help` prints it. Constant; any thread.
std::span<const SwitchGroup> environment_switch_groups();

}  // namespace trov
