#pragma once

#include <string_view>

namespace trov::data {

/// A value of a mod's ini file without its remark: the text from the first ";" or "#" that
/// follows a blank or a tab is cut off, and the rest is trimmed. A ";" or "#" in first place, or
/// right after another character, is part of the value.
std::string_view without_remark(std::string_view value);

/// Whether `value`, written as it stands, would lose text to `without_remark`.
bool has_remark(std::string_view value);

/// The value with the blank before each remark mark dropped, so that it reads back whole.
std::string keep_remark_marks(std::string_view value);

/// A label or key that a mod file gives: 1 to 40 characters of a-z, 0-9 and "_".
bool is_mod_label(std::string_view label);

}  // namespace trov::data
