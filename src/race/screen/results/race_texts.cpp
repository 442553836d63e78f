/*
 * Finds the wording of a named text for the race screens. RaceTexts::text tries the string table
 * in the wanted language, then the text groups, then the table in US, and last the caller's
 * fallback. An empty string means not found throughout. The table and each group are loaded on
 * first need and kept, so later lookups read no files.
 */
#include "race/screen/results/race_texts.h"

#include "core/bytes/format_error.h"
#include "core/log/log.h"
#include "disc/files/core_image.h"
#include "disc/vfs.h"
#include "game/realtime/realtime_group.h"
#include "text/codec.h"

namespace trov::race_screen {
namespace {

constexpr const char* kProgramPath = "disc/.core.zv3";

}  // namespace

// A missing or unreadable program ends in a warning and no group, since the exceptions are caught
// here.
std::optional<std::vector<std::pair<std::string, std::string>>> program_text_group(
    const Vfs& vfs, std::string_view prefix) {
    try {
        const std::optional<Bytes> bytes = vfs.read(kProgramPath);
        if (!bytes) {
            throw FormatError("cannot read the program");
        }
        return game::find_realtime_group(CoreImage::decode(*bytes), prefix);
    } catch (const std::exception& failure) {
        log_message(LogLevel::warning, "Race: %s: %s", kProgramPath, failure.what());
        return std::nullopt;
    }
}

void RaceTexts::read_table(const Vfs& vfs) {
    // Set before the read, so a missing or broken table is tried once and not at each lookup.
    tried = true;
    const std::optional<Bytes> bytes = vfs.read("text/realtime.dat");
    if (!bytes) {
        return;
    }
    try {
        table = text::StringTable::parse(*bytes);
    } catch (const std::exception& failure) {
        log_message(LogLevel::warning, "Race: text/realtime.dat: %s", failure.what());
    }
}

std::string RaceTexts::from_table(const std::string& name, text::Language language,
                                  bool game_text) const {
    if (!table) {
        return {};
    }
    const int entry = table->find(name);
    if (entry < 0 || table->pool_of(language) < 0) {
        return {};
    }
    const std::string& raw = table->raw(static_cast<std::size_t>(entry), language);
    // Game text stays in its raw coding; other callers get UTF-8.
    return game_text ? raw : text::game_text_to_utf8(raw);
}

std::string RaceTexts::from_group(const Vfs& vfs, const std::string& name) {
    // The first underscore splits the name: "qm_session_num" is looked up as "session_num" in the
    // group "qm".
    const std::size_t cut = name.find('_');
    const std::string prefix = name.substr(0, cut);
    auto group = groups.find(prefix);
    if (group == groups.end()) {
        // A group that can't be read is kept as an empty one, so its prefix isn't loaded again.
        group = groups.emplace(prefix, groups_from(vfs, prefix).value_or(Group{})).first;
    }
    if (cut == std::string::npos) {
        return {};
    }
    const std::string key = name.substr(cut + 1);
    for (const auto& [entry, text] : group->second) {
        if (entry == key) {
            return text;
        }
    }
    return {};
}

std::string RaceTexts::text(const Vfs* vfs, std::string_view language_code, const char* name,
                            const char* fallback, bool game_text) {
    if (vfs != nullptr && !tried) {
        read_table(*vfs);
    }
    const std::string key = name;
    // An unknown language code falls back to US.
    const text::Language language =
        text::language_from_code(language_code).value_or(text::Language::US);
    if (std::string found = from_table(key, language, game_text); !found.empty()) {
        return found;
    }
    // Groups are asked only for game text, because from_group returns their text without
    // converting it to UTF-8.
    if (game_text && vfs != nullptr && groups_from != nullptr) {
        if (std::string found = from_group(*vfs, key); !found.empty()) {
            return found;
        }
    }
    if (std::string found = from_table(key, text::Language::US, game_text); !found.empty()) {
        return found;
    }
    return fallback;
}

}  // namespace trov::race_screen
