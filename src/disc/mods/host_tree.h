#pragma once

#include <string>
#include <vector>

namespace trov {

/// The names in a host folder, sorted; none when it cannot be read.
std::vector<std::string> list_host_dir(const std::string& folder);

/// The files below `root`, relative to it, depth first in name order. The search stops 16 folders
/// down, which also ends loops of links.
std::vector<std::string> collect_files(const std::string& root);

}  // namespace trov
