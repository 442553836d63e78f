#pragma once

#include <SDL3/SDL_audio.h>
#include <SDL3/SDL_rect.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "video/player/movie_player.h"

struct SDL_Renderer;

namespace trov {
class Vfs;
}

namespace trov::menu {
struct Element;
}

namespace trov::menu::screens {

/// Where a menu movie's sound goes and how loud.
struct MovieSound {
    SDL_AudioDeviceID device = SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK;
    float volume = 0.8f;
};

/// The looping movie behind the disc's menus, which their "mpeg" elements show. It plays from
/// the start each time the menus ask for it and starts over when it ends. With TROV_SKIP_MOVIES
/// set no menu movie plays, so pictures of the menus stay the same from run to run. Main thread
/// only; the player's texture goes with it, before the renderer.
class MenuMovie {
public:
    /// Plays the movie at `path` in a loop, or stops for an empty path or one the disc lacks. A
    /// movie that cannot be opened is logged and not tried again until it is asked for anew.
    void start(std::shared_ptr<const Vfs> vfs, const std::string& path, MovieSound sound = {});
    void stop();

    /// Moves the movie on to the picture that is due; call once before each redraw.
    void update(SDL_Renderer* renderer);

    /// Draws the picture on show into `rect` with the element's corner colours; false while the
    /// movie has no picture.
    bool draw(SDL_Renderer* renderer, const Element& element, const SDL_FRect& rect,
              float alpha) const;

    /// The movie playing; empty when none is.
    const std::string& path() const { return path_; }

    /// The play clock's source; the frame clock when empty. Set before `start`.
    void set_clock(std::function<std::uint64_t()> clock) { player_.clock = std::move(clock); }

private:
    video::MoviePlayer player_;
    std::string path_;
};

}  // namespace trov::menu::screens
