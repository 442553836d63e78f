#pragma once

#include <optional>
#include <string>
#include <vector>

namespace trov {

/// Why the program cannot run the command line it was given: an option that it does not know, one
/// without its value, or a screen id that names no screen. Nothing when it can. `args` leaves out
/// the program's own name.
std::optional<std::string> launch_usage_error(const std::vector<std::string>& args);

}  // namespace trov
