#pragma once

#include <string>

#include "disc/release/language.h"
#include "sample/menu/layout.h"

namespace trov::sample {

/// The caption in the language, in the game's encoding; the caption itself when the sample disc
/// has no translation of it. Only the title page and the arcade's first page are translated, so
/// that a disc with two languages shows which one was chosen.
std::string translated_caption(text::Language language, const std::string& caption);

/// Every text of the layout's pages put through `translated_caption`.
Layout translated_layout(const Layout& layout, text::Language language);

}  // namespace trov::sample
