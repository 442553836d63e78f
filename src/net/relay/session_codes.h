#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Session codes: eight characters of an alphabet without 0, 1, I, L and O, which players read to
// each other and type, shown as "ABCD-EFGH"; and the join secrets that hand a code, its relay
// server and the host's public key to the presence service.

namespace trov::net {

inline constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";

/// The eight base-31 digits of `value`, least significant first.
std::string make_code(std::uint64_t value);
bool valid_code(std::string_view code);
/// Drops spaces and '-', turns letters upper case.
std::string normalize_code(std::string_view text);
/// "ABCD-EFGH" for a valid code; any other text unchanged.
std::string format_code(std::string_view code);
/// "code|server|key", without "|key" when no key is given (the host's public key as 64
/// hexadecimal digits), or empty unless the code is valid as it stands and the server is given.
std::string join_secret(std::string_view server, std::string_view code,
                        std::string_view host_key = {});
/// Splits a join secret; `host_key`, when given, receives its key or is emptied when it names
/// none. On false every output keeps its value.
bool parse_join_secret(std::string_view secret, std::string& server, std::string& code,
                       std::string* host_key = nullptr);
/// 64 lower-case hexadecimal digits, as a join secret carries the host's key.
bool valid_key_text(std::string_view text);

}  // namespace trov::net
