#pragma once

#include <string>
#include <vector>

// Saving the career after each change the menus make, and the career's log lines.

namespace trov::game::zv_menu {

/// Writes the running career to its save unless saving is off. A failure is logged as a warning
/// and, with `messages`, added to them as "save failed: " and the reason; the career in memory
/// stays as it is. True when nothing failed.
bool autosave(std::vector<std::string>* messages = nullptr);

/// Logs each text as a career line ("vi vedu: ..."); the answer is empty, for hooks whose
/// caller would log the texts again.
std::vector<std::string> to_log_file(const std::vector<std::string>& messages);

}  // namespace trov::game::zv_menu
