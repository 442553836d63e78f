#pragma once

#include <string>
#include <string_view>

namespace trov {

/// Strict: no overlong forms, surrogates, values past U+10FFFF or cut sequences.
bool well_formed_utf8(std::string_view text);

std::string cp437_to_utf8(std::string_view text);

/// Backslashes become '/', and empty and "." components go. A '/' at either end stays.
std::string normalize_zip_name(std::string_view name);

}  // namespace trov
