/*
 * Finds the career objects that the menu pages change in place, handing out pointers into the
 * session's own state rather than copies. Each lookup checks the session and the index first and
 * gives null when either fails, so callers must test the result. setting_work builds on
 * setting_real.
 */
#include "menu/career/session_cars.h"

#include "menu/career/career_menu_state.h"
#include "menu/career/zv_mode_session.h"

namespace trov::game::zv_menu {

RankEntry* named_entry() {
    MenuState& menus = menu_state();
    if (!menus.session || !menus.show || menus.show->entry_key.empty()) {
        return nullptr;
    }
    auto& rankings = menus.session->mode.state.rankings;
    const auto found = rankings.find(menus.show->entry_key);
    if (found == rankings.end()) {
        return nullptr;
    }
    const std::int32_t row = menus.show->entry_row;
    if (row < 0 || static_cast<std::size_t>(row) >= found->second.size()) {
        return nullptr;
    }
    return &found->second[static_cast<std::size_t>(row)];
}

GarageCar* setting_real() {
    ZvModeSession* session = menu_state().session.get();
    if (!session) {
        return nullptr;
    }
    GameState& state = session->mode.state;
    if (state.ride < 0 || static_cast<std::size_t>(state.ride) >= state.garage.size()) {
        return nullptr;
    }
    return &state.garage[static_cast<std::size_t>(state.ride)];
}

GarageCar* setting_work() {
    GarageCar* real = setting_real();
    if (!real) {
        return nullptr;
    }
    ZvModeSession& session = *menu_state().session;
    // The copy is made once and then kept with its edits; later changes to the real car do not
    // reach it.
    if (!session.setting_car) {
        session.setting_car = *real;
    }
    return &*session.setting_car;
}

}  // namespace trov::game::zv_menu
