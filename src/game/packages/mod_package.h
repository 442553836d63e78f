#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"

// Mod cars and mod wheels as packages that one player shares with the others of an online
// session: a label and up to eight files at safe paths relative to the mod's folder.
namespace trov::game {

struct ModPackage {
    struct File {
        std::string path;
        Bytes bytes;
    };

    std::string label;
    std::vector<File> files;
};

inline constexpr std::size_t kMaxPackageBytes = 32u << 20;

/// 1 to 3 segments of letters, digits, '-', '.' and '_', none empty or starting with '.', at most
/// 48 bytes each and 96 in all; and none that the mod scan would apply to the whole game
/// ("textures/", "replacements/" or "files/" first, in any case).
bool safe_package_path(const std::string& path);

/// The text after the last '.', in lower case; empty without one.
std::string extension_of(const std::string& path);

Bytes serialize_mod_package(const ModPackage& package);
std::optional<ModPackage> parse_mod_package(ByteSpan bytes, std::string* error);

/// Every picture and model decodes, within 2048 pixels a side and 500,000 vertices.
bool check_package_contents(const ModPackage& package, std::string* error);

}  // namespace trov::game
