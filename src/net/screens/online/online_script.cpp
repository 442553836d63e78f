/*
 * Turns the comma-separated items of TROV_ONLINE into an OnlineScript, and hands a session code
 * over through a small file. Each item is cut into key and value, then apply_item offers the key
 * to the text, number, switch and word lookups in turn, with the special keys last. Parsing
 * reports no errors, so a key that none of them knows is dropped without a message.
 */
#include "net/screens/online/online_script.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "core/files/bounded_read.h"
#include "core/process/environment.h"
#include "core/text/strings.h"

namespace trov {
namespace {

/// The host writes its code, 15 characters, and a line break.
constexpr std::uint64_t kLargestCodeFile = 4096;

// Both views point into the text given to parse, so an Item must not outlive that text; text
// values are copied into the script's own strings.
struct Item {
    std::string_view key;
    std::string_view value;
};

Item split_item(std::string_view item) {
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
        // An item without "=" is all key with an empty value. That makes a bare "host" work, and a
        // bare "wear" turns its switch on, as only "0" means off.
        return {item, {}};
    }
    return {item.substr(0, equals), item.substr(equals + 1)};
}

/// The value's position in the word list, ignoring case; -1 (not given) for another word.
template <std::size_t N>
int word_position(std::string_view value, const std::array<std::string_view, N>& words) {
    // Only the value is lowered, so the lists must hold lower-case words or they would never
    // match. "4WD" becomes "4wd" and gives 3 in kDriveWords.
    const std::string lower = to_lower(value);
    const auto found = std::find(words.begin(), words.end(), lower);
    return found == words.end() ? -1 : static_cast<int>(found - words.begin());
}

/// 0 for exactly "0", else 1: the on/off switches of the host's rules.
int switch_value(std::string_view value) {
    return value == "0" ? 0 : 1;
}

/// Tyre types joined by "+", each 0 to 11 setting its bit; other parts set nothing.
int tire_mask(std::string_view value) {
    int mask = 0;
    for (const std::string_view part : split(value, '+')) {
        const int type = leading_int(part);
        // The range test keeps the shift valid. "0+3" sets bits 0 and 3, a mask of 9, while "12"
        // sets nothing; a mask of 0 still differs from the -1 of a key not given.
        if (type >= 0 && type <= 11) {
            mask |= 1 << type;
        }
    }
    return mask;
}

// A word's position is the number stored in the script, so reordering these lists changes what a
// setting means. "any" is 0, a real choice, unlike -1, which leaves the screen's setting alone.
constexpr std::array<std::string_view, 6> kClassWords{"any", "c", "b", "a", "s", "rally"};
constexpr std::array<std::string_view, 3> kCategoryWords{"any", "production", "race"};
constexpr std::array<std::string_view, 6> kDriveWords{"any", "ff", "fr", "4wd", "mr", "rr"};
constexpr std::array<std::string_view, 3> kAspirationWords{"any", "na", "turbo"};
constexpr std::array<std::string_view, 5> kSkillWords{"easy", "normal", "hard", "pro", "ace"};

/// The text keys, which take their value unchanged.
std::string* text_field(OnlineScript& script, std::string_view key) {
    if (key == "join") {
        return &script.join;
    }
    if (key == "name") {
        return &script.name;
    }
    if (key == "car") {
        return &script.car;
    }
    if (key == "course") {
        return &script.course;
    }
    if (key == "server") {
        return &script.server;
    }
    if (key == "code") {
        return &script.code;
    }
    if (key == "codefile") {
        return &script.code_file;
    }
    if (key == "page") {
        return &script.page;
    }
    return nullptr;
}

/// The keys whose value is the number it starts with.
int* number_field(OnlineScript& script, std::string_view key) {
    if (key == "laps") {
        return &script.laps;
    }
    if (key == "paint") {
        return &script.paint;
    }
    if (key == "maxps") {
        return &script.max_ps;
    }
    if (key == "tires") {
        return &script.tires;
    }
    return nullptr;
}

/// The rule switches, 0 or 1.
int* switch_field(OnlineScript& script, std::string_view key) {
    if (key == "mods") {
        return &script.mods;
    }
    if (key == "wear") {
        return &script.wear;
    }
    if (key == "stock") {
        return &script.stock;
    }
    if (key == "stocksettings") {
        return &script.stock_settings;
    }
    return nullptr;
}

/// The keys whose value is a word of a list, and their lists.
bool apply_word(OnlineScript& script, const Item& item) {
    if (item.key == "class") {
        script.car_class = word_position(item.value, kClassWords);
    } else if (item.key == "category") {
        script.category = word_position(item.value, kCategoryWords);
    } else if (item.key == "drive") {
        script.drive = word_position(item.value, kDriveWords);
    } else if (item.key == "aspiration") {
        script.aspiration = word_position(item.value, kAspirationWords);
    } else if (item.key == "skill") {
        script.skill = word_position(item.value, kSkillWords);
    } else {
        return false;
    }
    return true;
}

/// The keys with a rule of their own.
void apply_special(OnlineScript& script, const Item& item) {
    if (item.key == "host") {
        script.host = true;
    } else if (item.key == "accept") {
        script.accept = item.value != "0";
    } else if (item.key == "players") {
        const int players = leading_int(item.value);
        // Anything below 3 becomes 2, so the field never falls under two players; 5 stays 5.
        script.players = players < 3 ? 2 : players;
    } else if (item.key == "cpu") {
        // The clamp keeps a given count apart from -1, which stands for not given: "cpu=-4" gives
        // 0 and "cpu=40" gives 31.
        script.cpu = std::clamp(leading_int(item.value), 0, 31);
    } else if (item.key == "cpuplace") {
        script.cpu_place = std::max(leading_int(item.value), 0);
    } else if (item.key == "allowtires") {
        script.allow_tires = tire_mask(item.value);
    }
}

// The lookups return a pointer into the script, or null when the key is not theirs. No key is in
// two of them, so their order does not affect the result.
void apply_item(OnlineScript& script, const Item& item) {
    if (std::string* text = text_field(script, item.key)) {
        *text = std::string(item.value);
    } else if (int* number = number_field(script, item.key)) {
        *number = leading_int(item.value);
    } else if (int* on = switch_field(script, item.key)) {
        *on = switch_value(item.value);
    } else if (!apply_word(script, item)) {
        apply_special(script, item);
    }
}

}  // namespace

OnlineScript OnlineScript::parse(std::optional<std::string_view> value) {
    OnlineScript script;
    if (!value) {
        return script;
    }
    // Any value makes the script active, even an empty one or one without a known key.
    script.active = true;
    for (const std::string_view item : split(*value, ',')) {
        apply_item(script, split_item(item));
    }
    return script;
}

OnlineScript OnlineScript::from_environment() {
    const std::optional<std::string> value = env("TROV_ONLINE");
    if (!value) {
        return parse(std::nullopt);
    }
    return parse(std::string_view(*value));
}

std::optional<std::string> read_code_file(const std::string& path) {
    const std::optional<Bytes> file = read_regular_host_file(path, kLargestCodeFile);
    if (!file) {
        return std::nullopt;
    }
    const std::string_view text = as_text(*file);
    // Without a line feed, find gives npos and the whole text counts as the first line.
    std::string line(text.substr(0, text.find('\n')));
    // The cut comes before the stripping. After a full 15-character code a carriage return is
    // already cut off here; after a shorter code it is still at the end, and the loop below
    // removes it.
    line = line.substr(0, 15);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.pop_back();
    }
    if (line.empty()) {
        return std::nullopt;
    }
    return line;
}

bool write_code_file(const std::string& path, std::string_view code) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << code << '\n';
    // Closing flushes the buffer, so a write that fails late, as on a full disk, shows in the
    // stream's state only after this. The result below therefore covers opening, writing and
    // flushing.
    file.close();
    return static_cast<bool>(file);
}

}  // namespace trov
