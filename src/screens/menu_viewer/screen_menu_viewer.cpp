/*
 * Adds the menu viewer to the screen registry through a static object's constructor, so no code
 * has to call it.
 */
#include "app/screen_registry.h"
#include "screens/menu_viewer/menu_viewer_screen.h"

namespace trov {
namespace {

const ScreenRegistration kRegistration({
    .id = "menu",
    .title = "Menu viewer",
    .description = "Compose original menu screens (.pmb) and browse IMGS image sets.",
    .order = 60,
    .factory = make_menu_viewer_screen,
    .needs_disc = true,
});

}  // namespace
}  // namespace trov
