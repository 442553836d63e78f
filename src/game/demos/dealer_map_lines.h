#pragma once

#include <string>
#include <string_view>

#include "disc/release/language.h"

// The dealer map's maker lines. One maker sells under another name in the European releases,
// so its name joins the lines of two map titles there. Pure; any thread.

namespace trov::game {

/// The map line `line` of the element `element` for a player of `language`. On a European
/// release the titles "title_uk2" and "title_ger2" gain their maker's name in its alphabetical
/// place among the line's words, unless a word already is that name; every other line comes back
/// as it is.
std::string dealer_map_maker_line(std::string_view element, const std::string& line,
                                  text::Language language);

}  // namespace trov::game
