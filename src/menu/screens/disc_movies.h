#pragma once

#include <string>
#include <string_view>

namespace trov {

class Vfs;

/// The opening movie.
inline constexpr const char* kOpeningMovie = "stream/opening.pss";

/// Makes sure that the movie can be played, and throws with the reason when it cannot. The disc's
/// movies have no decoder here yet, so every movie that exists fails with that reason.
void check_movie(const Vfs& vfs, const std::string& path);

/// A movie's name as the theater lists it: "r_night_run_full.pss" is "Night Run (reverse)".
std::string movie_label(std::string_view file_name);

}  // namespace trov
