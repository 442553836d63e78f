#pragma once

#include <string>
#include <vector>

namespace trov::game::zv_menu {

/// Logs each text as a career line ("vi vedu: ..."); the answer is empty, for hooks whose
/// caller would log the texts again. Any thread that may log.
std::vector<std::string> to_log_file(const std::vector<std::string>& messages);

}  // namespace trov::game::zv_menu
