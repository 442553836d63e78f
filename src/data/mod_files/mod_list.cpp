/*
 * Groups a listing of mod files by mod. Each line is cut at its first tab into an id and a path,
 * the id is looked up among the mods met so far, and the path goes into the list that its own
 * folder's name picks. Lines without a tab are skipped.
 */
#include "data/mod_files/mod_list.h"

#include <algorithm>

#include "core/files/paths.h"
#include "core/text/strings.h"

namespace trov::data {
namespace {

/// Only the file's own folder counts: the mod, or any folder above it, may be called "events" too.
std::vector<std::string>& list_for(ModFiles& mod, std::string_view path) {
    const std::string_view folder = path_file_name(path_parent(path));
    if (folder == "makers") {
        return mod.makers;
    }
    if (folder == "courses") {
        return mod.courses;
    }
    // A path in none of the named folders counts as a car file.
    return folder == "events" ? mod.events : mod.cars;
}

}  // namespace

std::vector<ModFiles> parse_mod_list(std::string_view text) {
    std::vector<ModFiles> mods;
    for (const std::string_view line : split(text, '\n')) {
        const std::size_t tab = line.find('\t');
        if (tab == line.npos) {
            continue;
        }
        const std::string_view id = line.substr(0, tab);
        const std::string_view path = line.substr(tab + 1);
        const auto known = std::ranges::find(mods, id, &ModFiles::id);
        // This reference holds only for the current line, since a later emplace_back may move the
        // mods.
        ModFiles& mod = known == mods.end() ? mods.emplace_back() : *known;
        mod.id = id;
        list_for(mod, path).emplace_back(path);
    }
    return mods;
}

}  // namespace trov::data
