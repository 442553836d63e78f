/*
 * Starts, advances and draws the menus' looping movie, with path_ as the sign that one is on. An
 * empty path_ makes update and draw do nothing, so each way out of start that plays no movie
 * leaves it empty.
 */
#include "menu/screens/picture/menu_movie.h"

#include "core/log/log.h"
#include "core/process/environment.h"
#include "disc/vfs.h"
#include "menu/screens/media/disc_movies.h"
#include "menu/screens/picture/draw_modulated.h"

namespace trov::menu::screens {

void MenuMovie::start(std::shared_ptr<const Vfs> vfs, const std::string& path, MovieSound sound) {
    path_ = path;
    player_.stop();
    if (path.empty()) {
        return;
    }
    if (!vfs || !vfs->exists(path) || env_is_set(kSkipMovies)) {
        path_.clear();
        return;
    }
    player_.audio_device = sound.device;
    try {
        player_.start_loop(movie_factory(std::move(vfs), path), sound.volume);
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "zv3menu: movie %s: %s", path.c_str(), error.what());
        // A failed start may leave the player half set up, so it is stopped, and path() then
        // reports no movie.
        player_.stop();
        path_.clear();
    }
}

// The empty path makes start return before it looks at the null disc.
void MenuMovie::stop() {
    start(nullptr, "");
}

void MenuMovie::update(SDL_Renderer* renderer) {
    if (!path_.empty()) {
        player_.update(renderer);
    }
}

bool MenuMovie::draw(SDL_Renderer* renderer, const Element& element, const SDL_FRect& rect,
                     float alpha) const {
    if (path_.empty() || !player_.texture()) {
        return false;
    }
    SDL_FRect source;
    SDL_FRect destination;
    player_.picture_rects(rect, source, destination);
    draw_modulated(renderer, player_.texture(), source, destination, element, alpha);
    return true;
}

}  // namespace trov::menu::screens
