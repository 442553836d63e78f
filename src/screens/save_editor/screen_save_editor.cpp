/*
 * Adds the save editor to the screen registry while static objects are initialised; the constant
 * exists only for the effect of its constructor.
 */
#include "app/screen_registry.h"
#include "screens/save_editor/save_editor_screen.h"

namespace trov {
namespace {

const ScreenRegistration kRegistration({
    .id = "saveeditor",
    .title = "Save editor",
    .description = "Change a VI Vedu save: credits, days, the garage, licenses, race results, "
                   "arcade unlocks.",
    .order = 11,
    .factory = save_editor::make_save_editor_screen,
    .needs_disc = true,
    .on_home_menu = true,
});

}  // namespace
}  // namespace trov
