/*
 * Registers the mods screen through a namespace-scope object, with make_mods_screen as the factory
 * that builds it.
 */
#include "app/screen_registry.h"
#include "mods/screens/mods_screen.h"

namespace trov {
namespace {

const ScreenRegistration kRegistration({
    .id = "mods",
    .title = "Mods",
    .description = "Install, turn on and off, or remove mods.",
    .order = 5,
    .factory = make_mods_screen,
    .needs_disc = true,
    .on_home_menu = true,
});

}  // namespace
}  // namespace trov
