#include "menu/career/menu_lifecycle.h"

#include "game/data/zv_data.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/menu_autosave.h"
#include "menu/career/zv_mode_session.h"
#include "menu/mods/mod_menu_plan.h"

namespace trov::game {

void close_zv_mode() {
    zv_menu::autosave();
    reset_zv_mode_menu_for_tests();
}

void reset_zv_mode_menu_for_tests() {
    zv_menu::menu_state() = zv_menu::MenuState{};
}

void reload_zv_mode_data() {
    zv_menu::menu_state().data.reset();
    forget_mod_menu_plan();
}

}  // namespace trov::game
