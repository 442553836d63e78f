#include "app/screen_registry.h"
#include "race/screen/race_screen.h"

namespace trov::race_screen {
namespace {

const ScreenRegistration kRegistration({
    .id = "race",
    .title = "Time trial",
    .description = "Any car on any course, nothing to unlock; saved replays too.",
    .order = 8,
    .factory = [] { return std::unique_ptr<Screen>(std::make_unique<RaceScreen>()); },
    .needs_disc = true,
    .on_home_menu = true,
});

}  // namespace
}  // namespace trov::race_screen
