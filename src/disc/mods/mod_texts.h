#pragma once

#include <string>
#include <string_view>

// The texts a mod says of itself (its name, version, author and description) come from anyone and
// are shown on screens and in logs; each is kept to a length that any real mod's fits in, so that
// no mod can make a screen lay out a novel.

namespace trov {

/// Letters kept of a mod's name, version or author.
inline constexpr std::size_t kModLabelLetters = 80;

/// Letters kept of a mod's description.
inline constexpr std::size_t kModDescriptionLetters = 2000;

/// The text cut to at most `most_letters` code points, never inside one, without its control
/// characters (a tab becomes a space).
std::string capped_mod_text(std::string_view text, std::size_t most_letters);

}  // namespace trov
