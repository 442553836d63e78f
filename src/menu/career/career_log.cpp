/*
 * Writes each message to the log at info level and returns an empty list in its place.
 */
#include "menu/career/career_log.h"

#include "core/log/log.h"

namespace trov::game::zv_menu {

std::vector<std::string> to_log_file(const std::vector<std::string>& messages) {
    for (const std::string& message : messages) {
        log_message(LogLevel::info, "vi vedu: %s", message.c_str());
    }
    return {};
}

}  // namespace trov::game::zv_menu
