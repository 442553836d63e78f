#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/screen.h"

namespace trov {

/// The mode that TROV_TEXT_MODE asks for: 0 strings, 1 fonts, 2 kanji; out of range is kept in.
int text_mode_from(const std::optional<std::string>& value);

/// The text screen: the disc's string table in every language, its fonts and its kanji.
std::unique_ptr<Screen> make_text_screen();

}  // namespace trov
