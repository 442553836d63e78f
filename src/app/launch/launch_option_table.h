#pragma once

#include <span>
#include <string_view>

namespace trov {

/// An option of trov's command line. Every option the program takes is a row of one table:
/// `trov --help` prints it, the start-up check accepts only its names, and the parser steps over
/// the values it names, so that no value is taken for the disc. A test compares it with the
/// options that the sources read.
struct LaunchOption {
    std::string_view name;     ///< e.g. "--screen"
    std::string_view value;    ///< the form of its value, "<id>"; empty for an option without one
    std::string_view meaning;  ///< what it does; '\n' starts a new line
    std::string_view alias{};  ///< a short name that does the same, "-h"
    /// False for an option that only other builds act on: this one takes it and does nothing.
    bool read_here = true;

    bool takes_value() const { return !value.empty(); }
};

/// The table, in the order that `trov --help` prints it. Constant; any thread.
std::span<const LaunchOption> launch_options();

/// The row called `arg` by its name or its alias; null when no row is.
const LaunchOption* find_launch_option(std::string_view arg);

}  // namespace trov
