/*
 * Registers the sound test during static initialisation, with its title, description, order,
 * factory and need for a disc.
 */
#include "app/screen_registry.h"
#include "screens/sound_test/sound_screen.h"

namespace trov {
namespace {

const ScreenRegistration kRegistration({
    .id = "sound",
    .title = "Sound test",
    .description = "Play sound effects and rev engines with the Cross button.",
    .order = 25,
    .factory = make_sound_screen,
    .needs_disc = true,
});

}  // namespace
}  // namespace trov
