#pragma once

#include <string>
#include <string_view>

namespace trov {

class Vfs;

/// The opening movie.
inline constexpr const char* kOpeningMovie = "stream/opening.pss";

/// Opens the movie, and throws with the reason when it cannot be played. Nothing shows the disc's
/// movies yet, so every movie fails, one that opens for that reason.
void check_movie(const Vfs& vfs, const std::string& path);

/// A movie's name as the theater lists it: "r_night_run_full.pss" is "Night Run (reverse)".
std::string movie_label(std::string_view file_name);

}  // namespace trov
