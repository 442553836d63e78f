#include "menu/career/menu_lifecycle.h"

#include "game/data/zv_data.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/zv_mode_session.h"
#include "menu/mods/plan/mod_menu_plan.h"

namespace trov::game {

// Every change the menus make is saved as it happens, so closing writes nothing: a career
// looked at and left leaves its save as it was.
void close_zv_mode() {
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
