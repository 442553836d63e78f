/*
 * Builds the shared callbacks on first use, so static initialisers can fill them.
 */
#include "menu/screens/career_pages.h"

namespace trov::menu::screens {

CareerPages& career_pages() {
    static CareerPages pages;
    return pages;
}

}  // namespace trov::menu::screens
