/*
 * Turns a package hash into a folder name, refusing hashes that are too short or hold other
 * characters.
 */
#include "game/packages/downloaded_folder.h"

#include <algorithm>

namespace trov::game {
namespace {

constexpr std::size_t kHashPrefix = 12;

bool lower_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

std::optional<std::string> downloaded_folder_name(const std::string& hash) {
    // The whole hash is checked, beyond the 12 characters used.
    if (hash.size() < kHashPrefix || !std::all_of(hash.begin(), hash.end(), lower_hex)) {
        return std::nullopt;
    }
    return "dl-" + hash.substr(0, kHashPrefix);
}

}  // namespace trov::game
