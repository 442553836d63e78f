/*
 * Registers the event creator through a static object, handing over its texts, flags and a factory
 * that builds a new screen at each call.
 */
#include "app/screen_registry.h"
#include "screens/event_creator/event_creator_screen.h"

namespace trov {
namespace {

const ScreenRegistration kRegistration({
    .id = "eventcreator",
    .title = "Event creator",
    .description =
        "Make your own VI Vedu events: courses, opponents, prizes and a picture for each.",
    .order = 7,
    .factory = [] { return std::make_unique<EventCreatorScreen>(); },
    .needs_disc = true,
    .on_home_menu = true,
});

}  // namespace
}  // namespace trov
