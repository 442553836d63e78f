#pragma once

#include <string>
#include <string_view>

namespace trov::menu::flow {

/// Leaves the music playing as it is.
inline constexpr std::string_view kKeepMusic = "\x01";

/// What a page plays: a sequenced tune by name, "bgm:<number>" (with ":once" to play it once),
/// the empty string for silence, or `kKeepMusic`.
std::string page_music(std::string_view control, std::string_view page);

/// The movie behind a page of the main edition's menus; empty for none.
std::string page_movie(std::string_view control, std::string_view page);

/// The same for the Vexlin edition, where most pages keep the `current` one playing.
std::string vexlin_movie(std::string_view page, const std::string& current);

}  // namespace trov::menu::flow
