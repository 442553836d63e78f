#pragma once

#include <cstdint>
#include <string>

namespace trov::platform {

/// What the player is doing, as the chat application shows it. A plain value.
struct DiscordActivity {
    std::string details;
    std::string state;
    std::int64_t start = 0;   ///< seconds since 1970; not shown unless above 0
    std::string large_image;  ///< the name of an art asset of the chat application
    std::string large_text;   ///< the image's tooltip
    std::int32_t party_size = 0;
    std::int32_t party_max = 0;
    std::string party_id;     ///< empty for one made from the process id
    std::string join_secret;  ///< what a friend's join request hands back; empty for none
    bool public_party = false;

    bool operator==(const DiscordActivity&) const = default;
};

}  // namespace trov::platform
