#pragma once

#include <optional>
#include <string>
#include <vector>

namespace trov {

/// Why the program cannot run the command line it was given: an option that it does not know, one
/// without its value, a screen id that names no screen, or an `--msaa` that is no whole number.
/// Nothing when it can. `args` leaves out the program's own name.
std::optional<std::string> launch_usage_error(const std::vector<std::string>& args);

/// Why a race preset cannot be run as given: one that ends the run (`quit=`, `exit_laps=`) counts
/// only in a race, so without a race screen, a quick race, an online session or a script of
/// presses to start one it would wait for ever. The preset is
/// `TROV_RACE` as this run sees it: the last "--env TROV_RACE=..." of `args`, else the
/// environment's. Nothing when it can run.
std::optional<std::string> race_preset_usage_error(const std::vector<std::string>& args);

}  // namespace trov
