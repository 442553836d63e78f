#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

namespace trov::db {

/// The id under which the game files a label: cars, parts, courses and events all go by it.
constexpr std::uint64_t id_hash(std::string_view label) {
    std::uint64_t hash = 0;
    for (const char byte : label) {
        hash += static_cast<std::uint8_t>(byte);
    }
    hash &= 0xFFFF;
    for (const char byte : label) {
        hash = std::rotl(hash, 7) + static_cast<std::uint8_t>(byte);
    }
    return hash;
}

}  // namespace trov::db
