/*
 * Saves the running career through its session and passes the career's texts to the log. Having no
 * session, or having saving switched off, counts as success, so a false answer always means that
 * an attempted save failed.
 */
#include "menu/career/menu_autosave.h"

#include "core/log/log.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/zv_mode_session.h"

namespace trov::game::zv_menu {

bool autosave(std::vector<std::string>* messages) {
    ZvModeSession* session = menu_state().session.get();
    if (!session || !saving_enabled()) {
        return true;
    }
    std::string error;
    if (session->save(&error)) {
        return true;
    }
    log_message(LogLevel::warning, "vi vedu: save failed: %s", error.c_str());
    if (messages) {
        messages->push_back("save failed: " + error);
    }
    return false;
}

std::vector<std::string> to_log_file(const std::vector<std::string>& messages) {
    for (const std::string& message : messages) {
        log_message(LogLevel::info, "vi vedu: %s", message.c_str());
    }
    return {};
}

}  // namespace trov::game::zv_menu
