#pragma once

#include <set>
#include <string>

namespace trov::test {

/// The names of the commands registered in this build's zv3tool, read from its usage text, which
/// has a row for each: its name, then `<iso>`. Empty when the tool cannot be run.
std::set<std::string> tool_command_names();

}  // namespace trov::test
