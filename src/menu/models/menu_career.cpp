/*
 * Keeps the single shared MenuCareer, created empty on first call.
 */
#include "menu/models/menu_career.h"

namespace trov::menu::models {

MenuCareer& menu_career() {
    static MenuCareer career;
    return career;
}

}  // namespace trov::menu::models
