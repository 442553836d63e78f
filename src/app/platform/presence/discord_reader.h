#pragma once

#include <string>
#include <string_view>

/// Single string values out of what the chat application sends. This is no JSON parser: the first
/// occurrence of a quoted key wins, wherever it stands, and escapes are not decoded (a backslash
/// keeps the byte after it). Anything unexpected reads as an empty text.
namespace trov::platform::discord {

/// The string value of the first `"key"`; empty when it is missing or not a string.
std::string string_value(std::string_view json, std::string_view key);

bool is_ready(std::string_view json);
std::string error_message(std::string_view json);
/// "ERROR" for an error, the event of a dispatch, else empty.
std::string event_name(std::string_view json);
std::string join_secret(std::string_view json);

}  // namespace trov::platform::discord
