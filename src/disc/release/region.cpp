/*
 * Works out which configuration file, database, course folder and languages go with a disc.
 * RegionData::of_program compares the files that the program names with a table of defaults per
 * region and stores only the differences; the getters fill the gaps from the same table. to_text
 * and from_text carry those differences as lines of text. The free functions at the end narrow the
 * languages to those that pass the caller's test and settle on one.
 */
#include "disc/release/region.h"

#include <algorithm>

#include "core/text/strings.h"

namespace trov {
namespace {

using text::Language;

constexpr std::string_view kGcfExtension = ".gcf";

struct RegionDefaults {
    const char* key;
    const char* name;
    const char* db_suffix;
    const char* gcf_path;
    Language language;
};

const RegionDefaults& defaults_of(Region region) {
    static constexpr RegionDefaults kJapan{"jp", "NTSC-J", "", "gameconf/product.gcf",
                                           Language::JP};
    static constexpr RegionDefaults kAmerica{"us", "NTSC-U", "_us", "gameconf/product.gcf",
                                             Language::US};
    static constexpr RegionDefaults kEurope{"eu", "PAL", "_eu", "gameconf/product_eu.gcf",
                                            Language::BR};
    switch (region) {
    case Region::ntsc_j:
        return kJapan;
    case Region::pal:
        return kEurope;
    // Serves ntsc_u and any value outside the enum.
    default:
        return kAmerica;
    }
}

/// The configuration file that the per-language ones are named after.
const std::string& base_gcf(const std::vector<std::string>& gcfs) {
    // The shortest path is the base, as "gameconf/product.gcf" is beside
    // "gameconf/product_eu.gcf"; the first one wins a tie. The list must not be empty, since the
    // end iterator would be dereferenced; callers check that first.
    return *std::ranges::min_element(gcfs, {}, &std::string::size);
}

/// The base configuration file with `suffix` before its extension, if the program names that.
std::optional<std::string> gcf_with_suffix(const std::vector<std::string>& gcfs,
                                           std::string_view suffix) {
    const std::string& base = base_gcf(gcfs);
    // With "_us", "gameconf/product.gcf" becomes "gameconf/product_us.gcf". The `min` keeps the
    // subtraction from wrapping for a path shorter than the extension.
    std::string path = base.substr(0, base.size() - std::min(base.size(), kGcfExtension.size()));
    path.append(suffix).append(kGcfExtension);
    if (std::ranges::count(gcfs, path) == 0) {
        return std::nullopt;
    }
    return path;
}

// A Vexlin disc's language follows from its configuration file's ending, not from its region. No
// path, or an ending that is not listed, means Japanese.
Language vexlin_language(const std::optional<std::string>& gcf) {
    static constexpr std::pair<const char*, Language> kEndings[] = {
        {"_eu.gcf", Language::BR}, {"_kr.gcf", Language::KR}, {"_tw.gcf", Language::TW},
        {"_cn.gcf", Language::CN}, {"_us.gcf", Language::US},
    };
    for (const auto& [ending, language] : kEndings) {
        if (gcf && gcf->ends_with(ending)) {
            return language;
        }
    }
    return Language::JP;
}

const char* course_folder(Language language) {
    switch (language) {
    case Language::JP:
        return "courses/JP/";
    case Language::US:
        return "courses/US/";
    case Language::BR:
        return "courses/UK/";
    default:
        return "courses/EU/";
    }
}

}  // namespace

const char* region_key(Region region) {
    return defaults_of(region).key;
}

const char* region_name(Region region) {
    return defaults_of(region).name;
}

std::optional<Region> region_from_key(std::string_view key) {
    for (const Region region : {Region::ntsc_j, Region::ntsc_u, Region::pal}) {
        if (key == region_key(region)) {
            return region;
        }
    }
    return std::nullopt;
}

const char* game_name(GameKind game) {
    return game == GameKind::vexlin ? "Duvaro Vexlin" : "Duvaro 3";
}

GameKind ProgramFiles::game() const {
    constexpr std::size_t kFolderLength = std::string_view("gameconf/").size();
    for (const std::string_view path : gcfs) {
        // One matching path is enough. The length check comes first because `substr` throws when
        // it starts beyond the end.
        if (path.size() > kFolderLength && path.substr(kFolderLength).starts_with("vexlin")) {
            return GameKind::vexlin;
        }
    }
    return GameKind::zv3;
}

std::string ProgramFiles::gcf_for(Language language) const {
    if (gcfs.empty()) {
        return {};
    }
    // A lone file serves every language, and Japanese uses the base file even when there are
    // others.
    if (gcfs.size() == 1 || language == Language::JP) {
        return base_gcf(gcfs);
    }
    // Every language but Japanese, US English and Korean asks for the "_eu" file. When the program
    // does not name the wanted file, the base one is used.
    const char* suffix = "_eu";
    if (language == Language::US) {
        suffix = "_us";
    } else if (language == Language::KR) {
        suffix = "_kr";
    }
    return gcf_with_suffix(gcfs, suffix).value_or(base_gcf(gcfs));
}

RegionData RegionData::of_program(Region region, const ProgramFiles& files) {
    const RegionDefaults& defaults = defaults_of(region);
    RegionData data;
    data.region = region;
    data.game = files.game();
    // If the program names no database, the empty optional also counts as different, but copying
    // it leaves `db` empty and the region's default stands.
    if (files.db_suffix != defaults.db_suffix) {
        data.db = files.db_suffix;
    }
    std::string path = files.gcf_for(defaults.language);
    const bool has_suffix = files.db_suffix && !files.db_suffix->empty();
    // With several Vexlin files, the one that shares the database's suffix replaces the choice
    // made by the region's language: "_tw" picks the file ending in "_tw.gcf". The flag is set
    // only when such a file is named.
    if (data.game == GameKind::vexlin && files.gcfs.size() > 1 && has_suffix) {
        if (const auto own = gcf_with_suffix(files.gcfs, *files.db_suffix)) {
            path = *own;
            data.gcfs_per_language = true;
        }
    }
    // An empty path means that the program names no configuration file; `gcf` then stays unset,
    // and gcf_path falls back to the default.
    if (!path.empty() && path != defaults.gcf_path) {
        data.gcf = path;
    }
    return data;
}

std::optional<RegionData> RegionData::from_text(std::string_view text) {
    const auto lines = split(text, '\n');
    const std::optional<Region> region = region_from_key(lines[0]);
    if (!region) {
        return std::nullopt;
    }
    RegionData data;
    data.region = *region;
    // The region's own line passes through here too and matches nothing; unknown lines are ignored
    // in the same way.
    for (const std::string_view line : lines) {
        if (line == "game=vexlin") {
            data.game = GameKind::vexlin;
        } else if (line.starts_with("db=")) {
            // "db=" with nothing after it stores an empty suffix, which overrides the region's
            // default, whereas a missing line keeps it.
            data.db = line.substr(3);
        } else if (line.starts_with("gcf=")) {
            data.gcf = line.substr(4);
        } else if (line == "gcfs=per-language") {
            data.gcfs_per_language = true;
        }
    }
    return data;
}

// Writes only what differs from the defaults, so a plain European disc is just "eu". Values are
// not escaped: a line break inside one would be read back as a new line.
std::string RegionData::to_text() const {
    std::string text = region_key(region);
    if (game == GameKind::vexlin) {
        text += "\ngame=vexlin";
    }
    if (db) {
        text += "\ndb=" + *db;
    }
    if (gcf) {
        text += "\ngcf=" + *gcf;
    }
    if (gcfs_per_language) {
        text += "\ngcfs=per-language";
    }
    return text;
}

std::string RegionData::db_suffix() const {
    return db.value_or(defaults_of(region).db_suffix);
}

std::string RegionData::gcf_path() const {
    return gcf.value_or(defaults_of(region).gcf_path);
}

Language RegionData::default_language() const {
    return game == GameKind::vexlin ? vexlin_language(gcf) : defaults_of(region).language;
}

// The default language comes first in each list. Only the Vexlin edition adds Portuguese to the
// European set.
std::vector<Language> RegionData::languages() const {
    using enum Language;
    const Language first = default_language();
    if (first == TW) {
        return {TW, US};
    }
    if (first == BR && game == GameKind::vexlin) {
        return {BR, FR, GR, IT, SP, PT};
    }
    if (first == BR) {
        return {BR, FR, GR, IT, SP};
    }
    return {first};
}

std::string RegionData::language_page() const {
    return default_language() == Language::TW ? "root_tw" : "root";
}

std::string RegionData::course_path(std::string_view name, Language language) const {
    // Japanese discs of the first game keep their courses directly in "courses/", whatever the
    // language. Elsewhere the language picks a subfolder, so French gives "courses/EU/".
    const bool one_folder = game == GameKind::zv3 && region == Region::ntsc_j;
    return std::string(one_folder ? "courses/" : course_folder(language)).append(name);
}

std::vector<Language> playable_languages(const RegionData& data,
                                         const std::function<bool(Language)>& test) {
    std::vector<Language> playable = data.languages();
    // Removing the failures keeps the disc's order, so the default language stays in front if it
    // passes.
    std::erase_if(playable, std::not_fn(test));
    if (!playable.empty()) {
        return playable;
    }
    // Tries all languages in the enum's order; the result is still empty when none passes.
    for (int i = 0; i < text::kLanguageCount; ++i) {
        if (test(static_cast<Language>(i))) {
            playable.push_back(static_cast<Language>(i));
        }
    }
    return playable;
}

// Prefers the saved language, then the disc's default, then the first available one; a saved
// language that is not available is passed over.
Language choose_language(const RegionData& data, const std::vector<Language>& available,
                         std::optional<Language> saved) {
    if (saved && std::ranges::count(available, *saved) != 0) {
        return *saved;
    }
    const Language usual = data.default_language();
    // An empty list gives the default language, which also keeps `front` from being called on it.
    if (available.empty() || std::ranges::count(available, usual) != 0) {
        return usual;
    }
    return available.front();
}

}  // namespace trov
