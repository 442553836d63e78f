#include "disc/mods/mod_info.h"

#include <algorithm>
#include <tuple>

#include "core/documents/ini.h"
#include "core/documents/ini_paths.h"
#include "core/files/bounded_read.h"
#include "core/files/durable_write.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "disc/files/vfs_path.h"
#include "disc/mods/folder_access.h"
#include "disc/mods/host_tree.h"
#include "disc/mods/mod_texts.h"
#include "disc/mods/pack_files.h"
#include "disc/release/releases.h"

namespace trov {
namespace {

/// Far more than any mod's description needs.
constexpr std::uint64_t kLargestModIni = 1 << 20;

bool is_ini_name(std::string_view name) {
    return name.size() > 4 && to_lower(name).ends_with(".ini");
}

/// Whether a file of the mod's lies inside it (`inside`, resolved); one that a link takes out of
/// it is not read, and the log says so, for the player who wonders where it went.
bool kept_inside(const std::string& path, const std::string& inside) {
    if (resolves_inside(path, inside)) {
        return true;
    }
    log_message(
        LogLevel::warning, "Mod file %s is not read: %s", path.c_str(),
        host_real_path(path) ? "it leads out of its mod" : "it is a link that leads nowhere");
    return false;
}

/// The ini files of one of the mod's folders, but those that lead out of the mod.
std::vector<std::string> ini_files(const std::string& folder, const std::string& inside) {
    std::vector<std::string> paths;
    for (const std::string& name : list_host_dir(folder)) {
        const std::string path = folder + '/' + name;
        if (is_ini_name(name) && kept_inside(path, inside)) {
            paths.push_back(path);
        }
    }
    return paths;
}

std::vector<std::string> livery_files(const std::string& folder, const std::string& inside) {
    std::vector<std::string> paths;
    for (const std::string& name : list_host_dir(folder)) {
        const std::string path = folder + '/' + name;
        if (is_ini_name(name)) {
            paths.push_back(path);
        } else if (is_temporary_name(name)) {
            continue;  // A livery still being written.
        } else if (host_is_directory(path) && host_path_exists(path + "/livery.ini")) {
            paths.push_back(path + "/livery.ini");
        }
    }
    std::erase_if(paths, [&](const std::string& path) { return !kept_inside(path, inside); });
    std::ranges::sort(paths);
    return paths;
}

/// The replacements lie inside the PCSX2 pack's folder; a name that leaves it names none.
std::string replacements_folder(const ModInfo& mod, const std::string& folder,
                                const std::string& below) {
    if (below == ".") {
        return folder;
    }
    if (std::optional<std::string> inside = safe_join(folder, below)) {
        return *inside;
    }
    log_message(LogLevel::warning, "Mod '%s': pcsx2_replacements = %s leaves the PCSX2 folder",
                mod.id.c_str(), below.c_str());
    return "";
}

void read_description(ModInfo& mod, const IniDocument& document) {
    const auto value = [&](const char* key, const std::string& absent) {
        return document.get("mod", key).value_or(absent);
    };
    mod.name = capped_mod_text(value("name", mod.id), kModLabelLetters);
    mod.version = capped_mod_text(value("version", ""), kModLabelLetters);
    mod.author = capped_mod_text(value("author", ""), kModLabelLetters);
    mod.description = capped_mod_text(value("description", ""), kModDescriptionLetters);
    if (const std::string folder = path_value(document, "mod", "pcsx2_folder"); !folder.empty()) {
        mod.replacements_dir =
            replacements_folder(mod, folder, value("pcsx2_replacements", "replacements"));
    }
    mod.priority = leading_int(value("priority", "0"));
    const std::string discs = value("discs", "");
    for (const std::string_view entry : split(discs, ',')) {
        if (!trim(entry).empty()) {
            mod.discs.emplace_back(trim(entry));
        }
    }
}

/// `mods_dir` up to and including its last separator.
std::string parent_of(const std::string& mods_dir) {
    const std::size_t slash = mods_dir.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : mods_dir.substr(0, slash + 1);
}

/// A PCSX2 folder chosen on a platform that grants access per folder needs that access renewed;
/// the renewed entry is saved in the mod's own description.
void renew_pcsx2_access(const ModInfo& mod, IniDocument& document, const std::string& mods_dir) {
    const FolderAccess& renew = mod_folder_access();
    const std::optional<std::string> folder = document.get("mod", "pcsx2_folder");
    if (!renew || !folder || folder->empty()) {
        return;
    }
    if (renew(document, "mod", "pcsx2_folder", parent_of(mods_dir)) &&
        !document.save(mod.dir + "/mod.ini")) {
        log_message(LogLevel::warning, "Could not save %s/mod.ini", mod.dir.c_str());
    }
}

bool switched_on(const IniDocument& config, const std::string& id, std::string_view disc_key) {
    std::optional<std::string> value = config.get(mods_section_of(disc_key), id);
    if (!value) {
        value = config.get("mods", id);
    }
    return !value || (to_lower(*value) != "off" && *value != "0");
}

/// The description, when the mod has one that can be read: a pipe or a device in its place would
/// stall the scan, and a huge file is no description.
std::optional<IniDocument> load_mod_ini(const ModInfo& mod, const std::string& path) {
    if (!host_path_exists(path)) {
        return std::nullopt;
    }
    const HostRead read = read_bounded_host_file(path, kLargestModIni);
    if (!read.bytes) {
        log_message(LogLevel::warning, "Mod '%s': mod.ini is not read: %s", mod.id.c_str(),
                    read.reason.c_str());
        return std::nullopt;
    }
    return IniDocument::parse(as_text(*read.bytes));
}

void read_mod_ini(ModInfo& mod, const std::string& inside, const std::string& mods_dir) {
    const std::string path = mod.dir + "/mod.ini";
    if (!resolves_inside(path, inside)) {
        return;
    }
    if (std::optional<IniDocument> document = load_mod_ini(mod, path)) {
        renew_pcsx2_access(mod, *document, mods_dir);
        read_description(mod, *document);
    }
}

void list_contents(ModInfo& mod, const std::string& inside) {
    EntryBudget budget("Mod '" + mod.id + "'");
    for (const std::string& file : collect_files(mod.dir + "/files", mod.dir, budget)) {
        mod.files.push_back(normalize_vfs_path(file));
    }
    mod.cars = ini_files(mod.dir + "/cars", inside);
    mod.makers = ini_files(mod.dir + "/makers", inside);
    mod.courses = ini_files(mod.dir + "/courses", inside);
    mod.events = ini_files(mod.dir + "/events", inside);
    mod.liveries = livery_files(mod.dir + "/liveries", inside);
    mod.wheels = ini_files(mod.dir + "/wheels", inside);
    mod.textures = texture_pack::pictures_in(mod.dir + "/textures", mod.dir, budget);
    if (!mod.replacements_dir.empty()) {
        mod.pcsx2_pictures = texture_pack::pcsx2_pictures_in(mod.replacements_dir, budget);
    }
}

void log_mod(const ModInfo& mod) {
    const char* state = mod.enabled ? "enabled" : "disabled";
    log_message(
        LogLevel::info,
        "Mod '%s' (%s): %zu files, %zu cars, %zu events, %zu wheels, %zu textures, priority %d, %s",
        mod.name.c_str(), mod.id.c_str(), mod.files.size(), mod.cars.size(), mod.events.size(),
        mod.wheels.size(), mod.textures.size() + mod.pcsx2_pictures.size(), mod.priority,
        mod.for_this_disc ? state : "for other discs");
}

}  // namespace

bool mod_for_disc(const std::vector<std::string>& discs, std::string_view disc_key,
                  std::string_view serial) {
    const auto names_this_disc = [&](const std::string& text) {
        const bool by_serial = text == to_lower(serial) || text == to_lower(short_serial(serial));
        return text == to_lower(disc_key) || (!serial.empty() && by_serial);
    };
    bool restricted = false;
    bool admitted = false;
    for (const std::string& entry : discs) {
        const std::string text = to_lower(trim(entry));
        if (!text.starts_with('!')) {
            restricted = true;
            admitted = admitted || names_this_disc(text);
        } else if (names_this_disc(std::string(trim(text.substr(1))))) {
            return false;
        }
    }
    return admitted || !restricted;
}

std::string mods_section_of(std::string_view disc_key) {
    return std::string("mods.").append(disc_key);
}

std::vector<ModInfo> scan_mod_folders(const std::string& mods_dir, const IniDocument* config,
                                      std::string_view disc_key, std::string_view serial) {
    std::vector<ModInfo> mods;
    for (const std::string& name : list_host_dir(mods_dir)) {
        // A car export's folder that is being written, or one a killed export left.
        if (is_temporary_name(name)) {
            continue;
        }
        ModInfo mod;
        mod.id = name;
        mod.name = name;
        mod.dir = mods_dir + '/' + name;
        mod.replacements_dir = mod.dir + "/replacements";
        if (!host_is_directory(mod.dir)) {
            continue;
        }
        // What the mod holds lies inside its folder: a link out of it is not followed.
        const std::string inside = host_real_path(mod.dir).value_or("");
        read_mod_ini(mod, inside, mods_dir);
        mod.for_this_disc = mod_for_disc(mod.discs, disc_key, serial);
        mod.enabled = !config || switched_on(*config, mod.id, disc_key);
        list_contents(mod, inside);
        log_mod(mod);
        mods.push_back(std::move(mod));
    }
    std::ranges::sort(mods, [](const ModInfo& a, const ModInfo& b) {
        return std::tie(a.priority, a.id) < std::tie(b.priority, b.id);
    });
    return mods;
}

}  // namespace trov
