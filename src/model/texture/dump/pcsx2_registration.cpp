/*
 * Registers a PCSX2 pack by writing a small mod.ini that holds the pack's path, without copying
 * its pictures. register_pcsx2_pack trims the path, lets find_replacements locate the pictures,
 * and builds the wanted document before it touches the mods folder. It then tries numbered folder
 * names until one already holds the same registration or is free to be created.
 */
#include "model/texture/dump/pcsx2_registration.h"

#include "core/documents/ini.h"
#include "core/documents/ini_paths.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/text/strings.h"

namespace trov::texture_pack {
namespace {

// Counts the prefix but not a number added later: the 6 characters of "pcsx2_" leave 54 for the
// base name.
constexpr std::size_t kLongestModName = 60;
constexpr const char* kSection = "mod";
constexpr const char* kFolderKey = "pcsx2_folder";
constexpr const char* kReplacementsKey = "pcsx2_replacements";

/// The replacements folder, relative to the one that the player chose.
std::optional<std::string> find_replacements(const std::string& folder, const std::string& serial) {
    for (const std::string& lead : {std::string(), serial + "/", "textures/" + serial + "/"}) {
        if (host_is_directory(folder + "/" + lead + "replacements")) {
            return lead + "replacements";
        }
    }
    if (equals_ignore_case(path_file_name(folder), "replacements") && host_is_directory(folder)) {
        return ".";
    }
    return std::nullopt;
}

// "My Pack" and "my-pack" both become "pcsx2_my_pack", so the caller has to cope with equal names
// from different packs.
std::string mod_name_for(std::string_view base_name) {
    std::string name = "pcsx2_";
    for (const char c : base_name.substr(0, kLongestModName - name.size())) {
        name += is_alnum(c) ? to_lower(c) : '_';
    }
    return base_name.empty() ? "pcsx2_pack" : name;
}

bool registers_the_same(const std::string& ini_path, const IniDocument& wanted) {
    const std::optional<IniDocument> ini = IniDocument::load(ini_path);
    const auto same = [&](const char* key) {
        return ini->get(kSection, key) == wanted.get(kSection, key);
    };
    // ini is tested first because the lambda dereferences it; a mod.ini that does not load counts
    // as different.
    return ini && same(kFolderKey) && same(kReplacementsKey);
}

}  // namespace

std::string register_pcsx2_pack(const std::string& mods_folder, std::string pack_folder,
                                const std::string& serial, std::string& error) {
    // Trimmed so that the last component can name the mod; the size test keeps a path that is a
    // single separator.
    while (pack_folder.size() > 1 && is_separator(pack_folder.back())) {
        pack_folder.pop_back();
    }
    // A line break in the path would split the single-line value in mod.ini.
    if (pack_folder.empty() || pack_folder.find_first_of("\r\n") != std::string::npos) {
        error = "The selected folder could not be registered.";
        return {};
    }
    const std::optional<std::string> replacements = find_replacements(pack_folder, serial);
    if (!replacements) {
        error = "Choose a PCSX2 pack folder with a replacements folder.";
        return {};
    }
    const std::string base_name(path_file_name(pack_folder));
    IniDocument ini;
    ini.set(kSection, "name", "PCSX2 texture pack (" + base_name + ")");
    set_path_value(ini, kSection, kFolderKey, pack_folder);
    ini.set(kSection, kReplacementsKey, *replacements);

    // The names run pcsx2_x, pcsx2_x_2, pcsx2_x_3. A folder that registers something else is
    // skipped, while a failed write ends the search instead of trying the next number.
    for (int n = 1;; ++n) {
        const std::string name = mod_name_for(base_name) + (n == 1 ? "" : "_" + std::to_string(n));
        const std::string folder = mods_folder + "/" + name;
        if (host_path_exists(folder)) {
            if (registers_the_same(folder + "/mod.ini", ini)) {
                return name;
            }
        } else if (host_make_dir(folder) && ini.save(folder + "/mod.ini")) {
            return name;
        } else {
            error = "Could not write the texture pack registration.";
            return {};
        }
    }
}

}  // namespace trov::texture_pack
