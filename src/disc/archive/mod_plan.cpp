/*
 * Works out which mods an archive holds and which folder each would get, reading the archive's
 * entry list, the mod.ini files in it and those of installed mods. The entries are filtered once
 * into a list of pointers into the archive. Three searches for mod roots then run in order
 * (folders with a mod.ini, texture packs, known content folders) and the first that finds
 * something decides. Each root becomes one mod, added to the plan before the next is named,
 * because a new folder name is compared with those already there. Failures unwind as exceptions up
 * to plan_mod_install, which turns them into a message.
 */
#include "disc/archive/mod_plan.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/documents/ini.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/text/outside_text.h"
#include "core/text/strings.h"
#include "disc/archive/refusal.h"
#include "disc/archive/zip_names.h"
#include "disc/mods/mod_texts.h"

namespace trov {
namespace {

using Entry = ZipArchive::Entry;
using Files = std::vector<const Entry*>;
using Roots = std::vector<std::string>;

constexpr std::size_t kMaxPathBytes = 1024;
constexpr std::size_t kMaxComponentBytes = 255;
constexpr std::size_t kMaxIdBytes = 48;
// Compared with the number of slashes in a folder's path, the closing one included: "a/b/c/d/"
// counts 4 and is still searched, "a/b/c/d/e/" is not.
constexpr std::ptrdiff_t kMaxRootDepth = 4;
constexpr std::uint64_t kMaxModIniBytes = 64 << 10;
constexpr std::string_view kReplacements = "replacements/";

// Each ends in '/' because it is compared whole with what top_folder returns. A plain file called
// "cars" therefore does not count as content.
constexpr std::string_view kContentFolders[] = {
    "files/",    "cars/",     "makers/", "courses/",    "events/",
    "textures/", "liveries/", "wheels/", kReplacements,
};

/// Besides the controls: what Windows reads as a drive or a folder.
bool is_forbidden_byte(char byte) {
    return byte == ':' || byte == '\\';
}

// A '-' is stripped from the front only. An id made up of these characters alone ends up empty:
// the first erase takes everything, and in the second npos + 1 wraps to 0.
void trim_id(std::string& id) {
    id.erase(0, id.find_first_not_of("-._"));
    id.erase(id.find_last_not_of("._") + 1);
}

/// Names that Windows keeps for devices, whatever extension follows.
bool is_device_name(std::string_view id) {
    // The part before the first dot decides, so "con.txt" is tested as "CON". Without a dot, find
    // gives npos and the whole id is the stem.
    const std::string stem = to_upper(id.substr(0, id.find('.')));
    // The length is tested first, so that stem[3] exists. COM1 to COM9 match, COM10 does not.
    const bool is_port = stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
                         stem[3] >= '1' && stem[3] <= '9';
    return is_port || stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL";
}

/// What file managers leave behind.
bool is_litter(std::string_view path) {
    const std::string_view name = path_file_name(path);
    return path.starts_with("__MACOSX/") || name.starts_with("._") || name == ".DS_Store" ||
           name == "Thumbs.db" || name == "desktop.ini";
}

/// Two entries whose names differ only in letter case would land on one file where letter case
/// does not count, and two of one name on one file anywhere: which one won would be chance.
void refuse_names_alike(const Files& files) {
    std::map<std::string, std::string_view> seen;
    for (const Entry* file : files) {
        // When the key is taken, emplace leaves the earlier file in the map and returns it, which
        // is how the message can show both spellings.
        const auto [first, fresh] = seen.emplace(to_lower(file->name), file->name);
        if (!fresh) {
            throw Refusal("the archive holds two files of one name (" +
                          std::string(first->second.substr(0, 60)) + " and " +
                          file->name.substr(0, 60) + ")");
        }
    }
}

Files files_worth_installing(const ZipArchive& archive) {
    Files files;
    for (const Entry& entry : archive.entries()) {
        // This comes before the filter below, so a bad path refuses the archive even on a folder,
        // a link or litter that would not be installed.
        if (!safe_archive_path(entry.name)) {
            throw Refusal("the archive has an unsafe path (" + entry.name.substr(0, 60) + ")");
        }
        if (!entry.is_dir && !entry.is_symlink && !is_litter(entry.name)) {
            files.push_back(&entry);
        }
    }
    refuse_names_alike(files);
    return files;
}

/// The first component with its '/'; empty for a bare file name.
std::string_view top_folder(std::string_view path) {
    // Without a '/', npos + 1 wraps to 0 and the result is empty.
    return path.substr(0, path.find('/') + 1);
}

/// The one folder at the archive's top, if it has exactly one.
std::optional<std::string> sole_top_folder(const Files& files) {
    std::set<std::string_view> folders;
    for (const Entry* file : files) {
        folders.insert(top_folder(file->name));
    }
    // Files lying loose at the top give an empty folder, which must not count: "readme.txt" beside
    // "pack/cars/a.bin" still yields "pack/".
    folders.erase("");
    return folders.size() == 1 ? std::optional(std::string(*folders.begin())) : std::nullopt;
}

/// The outermost folders that hold a "mod.ini", shortest first.
Roots marked_roots(const Files& files) {
    // Sorting by length first puts an outer folder ahead of those inside it, which the loop below
    // relies on. The set also drops repeats.
    std::set<std::pair<std::size_t, std::string>> candidates;
    for (const Entry* file : files) {
        const std::string folder = file->name.substr(0, file->name.rfind('/') + 1);
        if (equals_ignore_case(path_file_name(file->name), "mod.ini") &&
            std::ranges::count(folder, '/') <= kMaxRootDepth) {
            candidates.emplace(folder.size(), folder);
        }
    }
    Roots roots;
    for (const auto& candidate : candidates) {
        const std::string& folder = candidate.second;
        // Folders keep their closing '/', so "a/" covers "a/b/" but not "ab/". A mod.ini at the
        // archive's top gives the empty folder, which is a prefix of every other and so becomes
        // the only root.
        if (std::ranges::none_of(
                roots, [&](const std::string& outer) { return folder.starts_with(outer); })) {
            roots.push_back(folder);
        }
    }
    return roots;
}

/// Adds the folders directly in `parent` that have a "replacements" folder.
void add_replacement_roots(std::set<std::string>& roots, const Files& files,
                           const std::string& parent) {
    for (const Entry* file : files) {
        if (!file->name.starts_with(parent)) {
            continue;
        }
        const std::string_view rest = std::string_view(file->name).substr(parent.size());
        const std::string_view folder = top_folder(rest);
        // With "textures/" as parent, "textures/pack/replacements/a.png" leaves
        // "pack/replacements/a.png"; its top folder is "pack/", and "textures/pack/" becomes a
        // root.
        if (!folder.empty() && rest.substr(folder.size()).starts_with(kReplacements)) {
            roots.insert(parent + std::string(folder));
        }
    }
}

/// The emulator's texture packs, which come without a "mod.ini".
Roots pcsx2_roots(const Files& files) {
    std::set<std::string> roots;
    add_replacement_roots(roots, files, "textures/");
    // Only when nothing lies under a "textures/" at the top is a single wrapping folder looked
    // into, both through its own "textures/" and directly.
    if (const std::optional<std::string> top = sole_top_folder(files); top && roots.empty()) {
        add_replacement_roots(roots, files, *top + "textures/");
        add_replacement_roots(roots, files, *top);
    }
    return {roots.begin(), roots.end()};
}

Roots content_roots(const Files& files) {
    // The archive's own top is tried before the wrapping folder, and the first match ends the
    // search, so at most one root comes back. "cars/a.bin" gives the empty root, "pack/cars/a.bin"
    // gives "pack/". Without a single top folder the second pass merely repeats the first.
    for (const std::string& root : {std::string(), sole_top_folder(files).value_or("")}) {
        for (const Entry* file : files) {
            const bool is_content =
                file->name.starts_with(root) &&
                std::ranges::count(kContentFolders,
                                   top_folder(std::string_view(file->name).substr(root.size()))) !=
                    0;
            if (is_content) {
                return {root};
            }
        }
    }
    return {};
}

/// A sum that wrapped around would pass the test for free space.
void add_bytes(std::uint64_t& total, std::uint64_t more) {
    if (__builtin_add_overflow(total, more, &total)) {
        total = UINT64_MAX;
    }
}

// A key that the document lacks keeps the value passed in.
void read_name_and_version(const IniDocument& document, std::string& name, std::string& version) {
    name = capped_mod_text(document.get("mod", "name").value_or(name), kModLabelLetters);
    version = capped_mod_text(document.get("mod", "version").value_or(version), kModLabelLetters);
}

/// The mod of the files under `root` that start with `prefix`.
ArchiveMod gather_mod(const ZipArchive& archive, const Files& files, const std::string& root,
                      const std::string& prefix) {
    ArchiveMod mod;
    mod.root = root;
    for (const Entry* file : files) {
        if (!file->name.starts_with(prefix)) {
            continue;
        }
        // These point into the archive's own entries; nothing is copied.
        mod.files.push_back(file);
        add_bytes(mod.bytes, file->size);
        // Only the mod.ini directly in the root is read; one in a subfolder keeps that folder's
        // name in the remainder and does not match. Cutting at root.size() stays in range because
        // `prefix` begins with `root`.
        if (equals_ignore_case(std::string_view(file->name).substr(root.size()), "mod.ini")) {
            std::string error;
            const std::optional<Bytes> text = archive.read_all(*file, kMaxModIniBytes, &error);
            if (!text) {
                // One mod.ini that is too large or cannot be read refuses the whole plan, not just
                // this mod.
                throw Refusal(error);
            }
            read_name_and_version(IniDocument::parse(as_text(*text)), mod.name, mod.version);
        }
    }
    return mod;
}

// The name comes from the root's last folder, or from the archive's name when the root is empty:
// "packs/Red Car/" becomes "Red_Car". If that leaves no usable character, the mod's own name is
// tried, then "mod".
std::string folder_for(const ArchiveMod& mod, std::string_view archive_name,
                       const ModArchivePlan& plan) {
    std::string_view source = archive_name;
    if (!mod.root.empty()) {
        source = path_file_name(std::string_view(mod.root).substr(0, mod.root.size() - 1));
    } else if (source.size() > 4 && to_lower(source).ends_with(".zip")) {
        source.remove_suffix(4);
    }
    std::string base = mod_id_from(source);
    if (base.empty()) {
        base = mod_id_from(mod.name).empty() ? "mod" : mod_id_from(mod.name);
    }
    std::string folder = base;
    // Looks only at mods already in the plan, so three that all come out as "Skin" become "Skin",
    // "Skin-2" and "Skin-3". What is installed plays no part here; look_for_installed reports
    // that.
    for (int number = 2; std::ranges::count(plan.mods, folder, &ArchiveMod::folder) != 0;
         ++number) {
        folder = base + '-' + std::to_string(number);
    }
    return folder;
}

void look_for_installed(ArchiveMod& mod, const std::string& mods_dir) {
    const std::string installed = mods_dir + '/' + mod.folder;
    // A folder without a readable mod.ini still counts as replaced; its installed name and version
    // then stay empty.
    mod.replaces = host_path_exists(installed);
    if (const std::optional<IniDocument> document = IniDocument::load(installed + "/mod.ini")) {
        read_name_and_version(*document, mod.installed_name, mod.installed_version);
    }
}

ModArchivePlan plan_unguarded(const ZipArchive& archive, std::string_view archive_name,
                              const std::string& mods_dir) {
    const Files files = files_worth_installing(archive);
    Roots roots = marked_roots(files);
    // Narrows a texture pack to its "replacements/" files. For the other two kinds it stays empty,
    // and everything under the root belongs to the mod.
    std::string wanted;
    if (roots.empty()) {
        roots = pcsx2_roots(files);
        wanted = roots.empty() ? "" : kReplacements;
    }
    if (roots.empty()) {
        roots = content_roots(files);
    }
    if (roots.empty()) {
        throw Refusal(
            "no mod in this archive (a mod is a folder with a mod.ini; see the modding guide)");
    }
    ModArchivePlan plan;
    for (const std::string& root : roots) {
        ArchiveMod mod = gather_mod(archive, files, root, root + wanted);
        // The order matters: folder_for may need the name that gather_mod read, the fallback name
        // needs the folder, and so does the look at what is installed.
        mod.folder = folder_for(mod, archive_name, plan);
        if (mod.name.empty()) {
            mod.name = mod.folder;
        }
        look_for_installed(mod, mods_dir);
        add_bytes(plan.total_bytes, mod.bytes);
        plan.mods.push_back(std::move(mod));
    }
    return plan;
}

}  // namespace

bool safe_archive_path(std::string_view path) {
    if (path.size() > kMaxPathBytes || !well_formed_utf8(path) ||
        std::ranges::any_of(path, is_forbidden_byte) || holds_control(path)) {
        return false;
    }
    // One closing '/' marks a folder entry and is allowed, so it goes before the pieces are tested
    // for being empty.
    if (path.ends_with('/')) {
        path.remove_suffix(1);
    }
    return std::ranges::all_of(split(path, '/'), [](std::string_view piece) {
        return !piece.empty() && piece.size() <= kMaxComponentBytes && piece != "." &&
               piece != "..";
    });
}

// Each run of other characters shrinks to one '_', so "Red  Car!" becomes "Red_Car_" and, trimmed,
// "Red_Car".
std::string mod_id_from(std::string_view text) {
    std::string id;
    for (const char byte : text) {
        if (is_alnum(byte) || byte == '-' || byte == '.' || byte == '_') {
            id += byte;
        } else if (!id.ends_with('_')) {
            id += '_';
        }
    }
    trim_id(id);
    id.resize(std::min(id.size(), kMaxIdBytes));
    // The cut may have left a '.' or '_' at the new end, so the ends are trimmed again.
    trim_id(id);
    return is_device_name(id) ? id + "_mod" : id;
}

std::optional<ModArchivePlan> plan_mod_install(const ZipArchive& archive,
                                               std::string_view archive_name,
                                               const std::string& mods_dir, std::string* error) {
    std::optional<ModArchivePlan> plan;
    // The plan is assigned only once plan_unguarded has returned, so a failure leaves it empty and
    // no half-made plan gets out.
    attempt(error, "cannot read the archive",
            [&] { plan = plan_unguarded(archive, archive_name, mods_dir); });
    return plan;
}

}  // namespace trov
