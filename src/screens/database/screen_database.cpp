/*
 * Hands the screen's id, menu texts and factory to the registry through a namespace-scope
 * constant, so no function here has to be called.
 */
#include "app/screen_registry.h"
#include "screens/database/database_screen.h"

namespace trov {
namespace {

const ScreenRegistration kRegistration({
    .id = "database",
    .title = "Car database",
    .description = "Browse the car catalogue: specs, torque curves, upgrades and the events each "
                   "car may enter.",
    .order = 10,
    .factory = make_database_screen,
    .needs_disc = true,
    .on_home_menu = true,
});

}  // namespace
}  // namespace trov
