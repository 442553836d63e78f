/*
 * Holds the one career menu state, built on first use, and answers from the environment whether
 * saving is allowed.
 */
#include "menu/career/career_menu_state.h"

#include "core/process/environment.h"
#include "game/data/zv_data.h"
#include "menu/career/zv_mode_session.h"

namespace trov::game {

CareerMenuState& career_menu_state() {
    static CareerMenuState state;
    return state;
}

ZvModeSession* zv_mode_session() {
    return career_menu_state().session.get();
}

}  // namespace trov::game

namespace trov::game::zv_menu {

MenuState& menu_state() {
    return career_menu_state();
}

bool saving_enabled() {
    const std::optional<std::string> value = env("TROV_ZVMODE_NOSAVE");
    // Unset, "0" and "0x" leave saving on; "1" or "off" turns it off.
    return !value || value->empty() || value->starts_with('0');
}

}  // namespace trov::game::zv_menu
