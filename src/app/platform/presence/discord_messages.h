#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/platform/presence/discord_activity.h"

/// The JSON texts the program sends to the chat application: one object each, its members in a
/// fixed order, with no white space. Pure functions.
namespace trov::platform::discord {

/// The longest text of an activity, and of its party id, in bytes.
inline constexpr std::size_t kMaxText = 128;

/// For use between the quotes of a JSON string; bytes from 0x80 up pass as they are.
std::string json_escape(std::string_view text);

std::string handshake_json(std::string_view app_id);
std::string subscribe_json(std::string_view event, std::uint32_t nonce);
/// No activity clears what is shown. A party without an id takes one made from `pid`.
std::string activity_json(const std::optional<DiscordActivity>& activity, std::int64_t pid,
                          std::uint32_t nonce);

}  // namespace trov::platform::discord
