/*
 * Describes the asset browser to the screen registry, with one factory that opens it at the root
 * and one that takes a path.
 */
#include "app/screen_registry.h"
#include "screens/browser/browser_screen.h"

namespace trov {
namespace {

const ScreenRegistration kRegistration({
    .id = "browser",
    .title = "Asset browser",
    .description = "Browse game files; preview textures, play audio, see mod overrides.",
    .order = 10,
    .factory = [] { return make_browser_screen({}); },
    .needs_disc = true,
    .factory_at = make_browser_screen,
});

}  // namespace
}  // namespace trov
