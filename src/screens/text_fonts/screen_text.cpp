/*
 * Hands the text screen's title, place and factory to the screen registry through a
 * namespace-scope object, during static initialisation.
 */
#include "app/screen_registry.h"
#include "screens/text_fonts/text_screen.h"

namespace trov {
namespace {

const ScreenRegistration kRegistration({
    .id = "text",
    .title = "Text & fonts",
    .description =
        "Browse the string tables with the game's fonts; font atlases and the kanji font.",
    .order = 70,
    .factory = make_text_screen,
    .needs_disc = true,
});

}  // namespace
}  // namespace trov
