#pragma once

#include <SDL3/SDL_audio.h>

#include <memory>
#include <string>
#include <string_view>

#include "video/player/movie_player.h"

namespace trov {

class App;
class Vfs;

/// The opening movie.
inline constexpr const char* kOpeningMovie = "stream/opening.pss";

/// Set, every movie ends at once and no menu movie plays: for pictures that must not change.
inline constexpr const char* kSkipMovies = "TROV_SKIP_MOVIES";

/// The music volume, at which movies play unless they are told otherwise.
float music_volume(const App& app);

/// The sound device that the game's sound is on, or the system's default while it has none.
SDL_AudioDeviceID output_device(const App& app);

/// Opens the movie anew for each pass of a loop.
video::MoviePlayer::MovieFactory movie_factory(std::shared_ptr<const Vfs> vfs, std::string path);

/// A movie's name as the theater lists it: "r_night_run_full.pss" is "Night Run (reverse)".
std::string movie_label(std::string_view file_name);

}  // namespace trov
