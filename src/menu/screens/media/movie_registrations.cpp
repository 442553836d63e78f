// The opening movie and the movie theater, in the home menu's order.

#include "app/screen_registry.h"
#include "menu/screens/media/movie_screen.h"
#include "menu/screens/media/movies_screen.h"

namespace trov {
namespace {

const ScreenRegistration kBoot({
    .id = "boot",
    .title = "Play",
    .description = "Opening movie, then the game's title menu.",
    .order = 0,
    .factory = make_boot_screen,
    .needs_disc = true,
    .on_home_menu = true,
});

const ScreenRegistration kTheater({
    .id = "movies",
    .title = "Movie theater",
    .description = "Watch the game's movies: opening, endings and more.",
    .order = 9,
    .factory = [] { return std::make_unique<MoviesScreen>(); },
    .needs_disc = true,
    .on_home_menu = true,
});

}  // namespace
}  // namespace trov
