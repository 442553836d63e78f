/*
 * Registers the settings screen during static initialization, with a plain factory for the first
 * tab and another that takes the tab from the number leading a place string.
 */
#include "core/text/strings.h"

#include "app/screen_registry.h"
#include "screens/settings/pages/make_settings_screen.h"

namespace trov {
namespace {

// An out-of-range number is clamped by make_settings_screen.
std::unique_ptr<Screen> settings_on_tab(const std::string& place) {
    return make_settings_screen(leading_int(place), false, 0);
}

const ScreenRegistration kRegistration({
    .id = "settings",
    .title = "Settings",
    .description = "Display, audio, controls, force feedback, touch and disc settings.",
    .order = 3,
    .factory = [] { return make_settings_screen(0, false, 0); },
    .needs_disc = false,
    .on_home_menu = true,
    .factory_at = settings_on_tab,
});

}  // namespace
}  // namespace trov
