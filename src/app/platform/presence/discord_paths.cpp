/*
 * Lists every place to try for the socket, without checking that any exists. The base folders come
 * from the environment through the given lookup, with "/tmp" added last and duplicates dropped at
 * their later places, so the order of preference holds.
 */
#include "app/platform/presence/discord_paths.h"

#include <algorithm>
#include <array>

namespace trov::platform::discord {
namespace {

constexpr std::array<const char*, 4> kBaseVariables = {"XDG_RUNTIME_DIR", "TMPDIR", "TMP", "TEMP"};
constexpr std::array<const char*, 3> kSub = {"", "/app/com.discordapp.Discord", "/snap.discord"};
constexpr int kSocketNumbers = 10;

std::string without_trailing_slashes(std::string folder) {
    // Makes "/tmp/" and "/tmp" count as one base; a lone "/" is kept.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::vector<std::string> base_folders(const EnvLookup& lookup) {
    std::vector<std::string> candidates;
    for (const char* name : kBaseVariables) {
        const char* value = lookup ? lookup(name) : nullptr;
        // A variable that is unset or empty adds no base.
        if (value && *value) {
            candidates.emplace_back(value);
        }
    }
    candidates.emplace_back("/tmp");

    std::vector<std::string> bases;
    for (std::string& candidate : candidates) {
        std::string base = without_trailing_slashes(std::move(candidate));
        if (std::find(bases.begin(), bases.end(), base) == bases.end()) {
            bases.push_back(std::move(base));
        }
    }
    return bases;
}

}  // namespace

std::vector<std::string> socket_paths(const EnvLookup& lookup) {
    const std::vector<std::string> bases = base_folders(lookup);
    std::vector<std::string> paths;
    // The package folder is the outermost loop, so all plain folders come first: two bases give 20
    // plain paths, then 40 in the packages' folders.
    for (const char* sub : kSub) {
        for (const std::string& base : bases) {
            for (int i = 0; i < kSocketNumbers; ++i) {
                paths.push_back(base + sub + "/discord-ipc-" + std::to_string(i));
            }
        }
    }
    return paths;
}

}  // namespace trov::platform::discord
