/*
 * Registers the screen under the id "quickrace". The factory reads TROV_QUICKRACE at each build,
 * and an unset variable reaches the parser as a null pointer.
 */
#include <cstdlib>

#include "app/screen_registry.h"
#include "screens/quick_race/quick_race_screen.h"

namespace trov {
namespace {

const ScreenRegistration kRegistration({
    .id = "quickrace",
    .title = "Quick race",
    .description =
        "Your own custom race, or any event of the game with any car: nothing to unlock.",
    .order = 1,
    .factory =
        [] {
            return std::make_unique<QuickRaceScreen>(
                QuickScript::parse(std::getenv("TROV_QUICKRACE")));
        },
    .needs_disc = true,
    .on_home_menu = true,
});

}  // namespace
}  // namespace trov
