#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trov {

struct IniDocument;

/// One mod folder as scanned. Except for `files`, the lists hold host paths.
struct ModInfo {
    std::string id;  ///< the folder's name
    std::string name;
    std::string version;
    std::string author;
    std::string description;
    std::int32_t priority = 0;  ///< the higher one wins
    bool enabled = true;
    std::vector<std::string> discs;  ///< the disc filter
    bool for_this_disc = true;
    std::string dir;
    std::vector<std::string> files;  ///< the game paths that its "files" folder supplies
    std::vector<std::string> cars;
    std::vector<std::string> makers;
    std::vector<std::string> courses;
    std::vector<std::string> events;
    std::vector<std::string> liveries;
    std::string replacements_dir;
    std::vector<std::pair<std::string, std::string>> pcsx2_pictures;
    std::vector<std::pair<std::uint64_t, std::string>> textures;
    std::vector<std::string> wheels;

    bool active() const { return enabled && for_this_disc; }
};

/// Whether a disc filter admits a disc. Entries name a disc key or a serial in its long or short
/// form; a leading '!' excludes.
bool mod_for_disc(const std::vector<std::string>& discs, std::string_view disc_key,
                  std::string_view serial);

/// The configuration section that holds the player's mod switches for a disc.
std::string mods_section_of(std::string_view disc_key);

/// Reads every mod folder in `mods_dir`, lowest priority first. `config` may be null.
std::vector<ModInfo> scan_mod_folders(const std::string& mods_dir, const IniDocument* config,
                                      std::string_view disc_key, std::string_view serial);

}  // namespace trov
