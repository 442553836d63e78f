#pragma once

#include <optional>
#include <string>

namespace trov::game {

/// The folder name of an installed package: "dl-" and the first 12 characters of its hash. A
/// package hash is lower-case hexadecimal; anything else, or fewer than 12 digits, gives none,
/// so that a hash from a peer never names a path of its own.
std::optional<std::string> downloaded_folder_name(const std::string& hash);

}  // namespace trov::game
