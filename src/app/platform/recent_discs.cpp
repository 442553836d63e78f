/*
 * Keeps the list of opened discs and a short record for each in the configuration document. The
 * list sits in `game` under numbered keys and the records in `disc_library` under a hash of the
 * disc's path, so the two are tied by path alone. `push_recent_disc` and `remove_recent_disc` work
 * on a list in memory, which `save_recent_discs` then writes, dropping records that no listed path
 * claims.
 */
#include "app/platform/recent_discs.h"

#include <algorithm>
#include <set>

#include "app/platform/disc_paths.h"
#include "core/bytes/sha256.h"
#include "core/documents/ini_paths.h"
#include "core/text/strings.h"
#include "disc/release/region.h"
#include "disc/release/releases.h"

namespace trov::platform {
namespace {

constexpr std::size_t kMostRecentDiscs = 32;
constexpr std::string_view kRecent = "recent";
constexpr std::string_view kLibrary = "disc_library";

std::string recent_key(std::size_t index) {
    return std::string(kRecent) + std::to_string(index + 1);
}

bool is_recent_key(std::string_view key) {
    // The size test is needed because `all_of` accepts an empty tail: `recent7` and a leftover
    // `recent40` match, `recent` and `recent_view` do not.
    return key.size() > kRecent.size() && key.starts_with(kRecent) &&
           std::ranges::all_of(key.substr(kRecent.size()), is_digit);
}

// Spellings that normalize alike share a record. Hex digits also keep the path's own characters
// out of the key.
std::string record_key(std::string_view path) {
    return sha256_hex(as_bytes(normalized_disc_path(path))).substr(0, 16);
}

}  // namespace

std::vector<std::string> load_recent_discs(const IniDocument& config) {
    std::vector<std::string> list;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < kMostRecentDiscs; ++i) {
        std::string path = path_value(config, "game", recent_key(i));
        // Gaps are skipped rather than ending the list, and of two spellings of one disc the
        // first, newer one stays.
        if (!path.empty() && seen.insert(normalized_disc_path(path)).second) {
            list.push_back(std::move(path));
        }
    }
    return list;
}

void save_recent_discs(IniDocument& config, const std::vector<std::string>& list) {
    // Old keys go first; otherwise a list cut from five to three would leave `recent4` and
    // `recent5` behind.
    std::erase_if(config.get_or_add("game").entries,
                  [](const auto& entry) { return is_recent_key(entry.first); });
    std::set<std::string> listed;
    for (std::size_t i = 0; i < std::min(list.size(), kMostRecentDiscs); ++i) {
        set_path_value(config, "game", recent_key(i), list[i]);
        listed.insert(record_key(list[i]));
    }
    std::erase_if(config.get_or_add(kLibrary).entries,
                  [&](const auto& entry) { return !listed.contains(entry.first); });
}

std::vector<std::string> push_recent_disc(std::vector<std::string> list, std::string_view path) {
    if (path.empty()) {
        return list;
    }
    // Removing first moves a disc opened again to the front instead of listing it twice.
    list = remove_recent_disc(std::move(list), path);
    list.emplace(list.begin(), path);
    list.resize(std::min(list.size(), kMostRecentDiscs));
    return list;
}

std::vector<std::string> remove_recent_disc(std::vector<std::string> list, std::string_view path) {
    std::erase_if(list, [&](const std::string& entry) { return same_disc_path(entry, path); });
    return list;
}

std::optional<DiscRecord> load_disc_record(const IniDocument& config, std::string_view path) {
    const std::string line = config.get_or(kLibrary, record_key(path));
    // `S|1.10|us|f|K|km|A|B` splits into eight fields; the title comes last so that its own bars
    // can be joined back, here to `A|B`. A missing record has too few fields and gives none.
    const std::vector<std::string_view> fields = split(line, '|');
    if (fields.size() < 7) {
        return std::nullopt;
    }
    return DiscRecord{.serial = std::string(fields[0]),
                      .version = std::string(fields[1]),
                      .region = std::string(fields[2]),
                      .files = std::string(fields[3]),
                      .key = std::string(fields[4]),
                      .title = join(std::span(fields).subspan(6), "|"),
                      .known = contains(fields[5], "k"),
                      .modified = contains(fields[5], "m")};
}

void save_disc_record(IniDocument& config, std::string_view path, const DiscRecord& record) {
    const std::string flags = std::string(record.known ? "k" : "") + (record.modified ? "m" : "");
    const std::string fields[] = {record.serial, record.version, record.region, record.files,
                                  record.key,    flags,          record.title};
    config.set(kLibrary, record_key(path), join(fields, "|"));
}

// Later names override earlier ones: the key, then a known disc's region name, then the release
// found by serial.
std::string disc_record_label(const DiscRecord& record) {
    std::string label = record.key;
    if (const auto region = region_from_key(record.region); record.known && region) {
        label = region_name(*region);
    }
    if (const char* release = vexlin_release(record.serial)) {
        label = std::string("Vexlin ") + release;
    }
    if (!record.version.empty()) {
        label += " v" + record.version;
    }
    return record.modified ? label + ", modified" : label;
}

}  // namespace trov::platform
