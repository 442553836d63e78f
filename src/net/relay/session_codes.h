#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Session codes: eight characters of an alphabet without 0, 1, I, L and O, which players read to
// each other and type, shown as "ABCD-EFGH"; and the join secrets that hand a code and its relay
// server to the presence service.

namespace trov::net {

inline constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";

/// The eight base-31 digits of `value`, least significant first.
std::string make_code(std::uint64_t value);
bool valid_code(std::string_view code);
/// Drops spaces and '-', turns letters upper case.
std::string normalize_code(std::string_view text);
/// "ABCD-EFGH" for a valid code; any other text unchanged.
std::string format_code(std::string_view code);
/// "code|server", or empty unless the code is valid as it stands and the server is given.
std::string join_secret(std::string_view server, std::string_view code);
/// Splits a join secret; on false both outputs keep their values.
bool parse_join_secret(std::string_view secret, std::string& server, std::string& code);

}  // namespace trov::net
