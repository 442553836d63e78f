#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/string_table.h"

namespace trov {
class Vfs;
}

namespace trov::race_screen {

/// The text group of a prefix that the disc's program registers; none, logged, when the program
/// cannot be read.
std::optional<std::vector<std::pair<std::string, std::string>>> program_text_group(
    const Vfs& vfs, std::string_view prefix);

/// The race menus' texts by name: the disc's "text/realtime.dat" in the race's language, then in
/// US English, then a built-in fallback. The table is read once, on the first call that has a
/// disc. One per race screen; main thread only.
class RaceTexts {
public:
    using Group = std::vector<std::pair<std::string, std::string>>;
    /// Finds a group of texts that the disc's program holds; may be empty.
    using GroupSource = std::optional<Group> (*)(const Vfs& vfs, std::string_view prefix);

    /// `game_text` keeps the game's own encoding; otherwise the text is UTF-8.
    std::string text(const Vfs* vfs, std::string_view language_code, const char* name,
                     const char* fallback, bool game_text);

    /// Where program groups come from; none leaves that step out.
    GroupSource groups_from = &program_text_group;

private:
    void read_table(const Vfs& vfs);
    std::string from_table(const std::string& name, text::Language language, bool game_text) const;
    std::string from_group(const Vfs& vfs, const std::string& name);

    std::optional<text::StringTable> table;
    bool tried = false;
    std::map<std::string, Group, std::less<>> groups;
};

}  // namespace trov::race_screen
