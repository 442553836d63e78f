/*
 * Finds out which data files a disc's program refers to by searching its image for path strings.
 * One scan serves both searches: the database paths are reduced to the suffix that tells the
 * region, and the configuration paths are kept whole for ProgramFiles.
 */
#include <algorithm>

#include "disc/release/region.h"

namespace trov {
namespace {

constexpr std::string_view kDatabasePrefix = "database/paramdb";
constexpr std::string_view kDatabaseSuffix = ".db";
constexpr std::string_view kConfigPrefix = "gameconf/";

/// Spaces and '%' mark a message or a format string rather than a path.
bool is_path_byte(char byte) {
    return byte > ' ' && byte <= '~' && byte != '%';
}

/// The distinct whole C strings of `image` with that prefix and suffix, in order of appearance.
std::vector<std::string> strings_like(ByteSpan image, std::string_view prefix,
                                      std::string_view suffix) {
    const std::string_view all = as_text(image);
    std::vector<std::string> found;
    for (std::size_t at = all.find(prefix); at != all.npos; at = all.find(prefix, at + 1)) {
        // A match in the middle of a string is only the tail of a longer path.
        if (at != 0 && all[at - 1] != '\0') {
            continue;
        }
        const std::size_t end = all.find('\0', at);
        // With no terminator from here on, later matches cannot be whole strings either.
        if (end == all.npos) {
            break;
        }
        const std::string_view text = all.substr(at, end - at);
        // The length check keeps prefix and suffix from sharing characters, so that callers can
        // cut off both.
        const bool fits = text.size() >= prefix.size() + suffix.size() && text.ends_with(suffix) &&
                          std::ranges::all_of(text, is_path_byte);
        if (fits && std::ranges::count(found, text) == 0) {
            found.emplace_back(text);
        }
    }
    return found;
}

// "database/paramdb_eu.db" leaves "_eu" and "database/paramdb.db" leaves an empty suffix, which is
// a valid answer; nullopt means that no database was named.
std::optional<std::string> database_suffix(ByteSpan image) {
    std::vector<std::string> middles = strings_like(image, kDatabasePrefix, kDatabaseSuffix);
    for (std::string& path : middles) {
        path.erase(path.size() - kDatabaseSuffix.size());
        path.erase(0, kDatabasePrefix.size());
    }
    // A program may name several databases. The known suffixes win in this order, wherever they
    // stand in the image; failing those, the first one found is taken.
    for (const char* preferred : {"_eu", "_us", ""}) {
        if (std::ranges::count(middles, preferred) != 0) {
            return preferred;
        }
    }
    if (middles.empty()) {
        return std::nullopt;
    }
    return middles.front();
}

}  // namespace

std::optional<Region> region_of_program(ByteSpan image) {
    const std::optional<std::string> suffix = database_suffix(image);
    if (suffix == "_eu") {
        return Region::pal;
    }
    if (suffix == "_us") {
        return Region::ntsc_u;
    }
    // An empty optional does not equal "", so a program without a database is not mistaken for a
    // Japanese one.
    if (suffix == "") {
        return Region::ntsc_j;
    }
    return std::nullopt;
}

ProgramFiles files_of_program(ByteSpan image) {
    return {database_suffix(image), strings_like(image, kConfigPrefix, ".gcf")};
}

}  // namespace trov
