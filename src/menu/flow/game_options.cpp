/*
 * Maps the choices on the menu's option pages to words in the configuration and back. One static
 * table ties a key to its page, item and choices; reading turns the stored word into an index, and
 * set_option writes a choice's word. The assist choice alone has no word of its own and is worked
 * out from two switches. Laps and handicap are numbers read outside the table, and preview
 * pictures find their option by parsing their names.
 */
#include "menu/flow/game_options.h"

#include <algorithm>
#include <cstdlib>

#include "core/config/options_keys.h"
#include "core/documents/ini.h"
#include "core/text/strings.h"
#include "menu/files/page_names.h"

namespace trov::menu::flow {
namespace {

constexpr std::string_view kSection = "options";

/// "assist" is not stored: its three choices are a view of the two aids' own keys.
constexpr std::string_view kAssist = "assist";
// The values are indexes into the assist option's choices "0", "1" and "2", so the order must
// match the table.
enum AssistChoice { kBothAids, kTcsOnly, kNoAids };

std::optional<std::string> stored(const IniDocument* config, std::string_view key) {
    return config ? config->get(kSection, key) : std::nullopt;
}

/// The option's switch in the table of config.ini, if it is one.
const ConfigKey* table_switch(std::string_view key) {
    for (const ConfigKey* entry : config::options::all) {
        if (entry->name == key && entry->type == ConfigType::on_off) {
            return entry;
        }
    }
    return nullptr;
}

/// A switch reads as every other reader of it reads it, so a "1" or "0" picks "on" or "off".
std::string stored_word(const IniDocument* config, std::string_view key) {
    const ConfigKey* on_off = table_switch(key);
    // Checking get first leaves a missing switch as an empty word, so option_index falls back to
    // the option's own default instead of is_on's answer.
    if (config && on_off && config->get(*on_off)) {
        return config->is_on(*on_off) ? "on" : "off";
    }
    // Trimmed and lowered, so " High" still matches the choice "high".
    return to_lower(trim(stored(config, key).value_or("")));
}

bool switched_off(const IniDocument* config, const ConfigKey& key) {
    return stored_word(config, key.name) == "off";
}

int option_int(const IniDocument* config, std::string_view key, int fallback, int lowest,
               int highest) {
    const std::string text = stored(config, key).value_or("");
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Text with no leading number gives the fallback, while a number out of range is clamped: for
    // laps, "abc" gives 2, "0" gives 1 and "500" gives 99.
    return end == text.c_str() ? fallback : std::clamp<long>(value, lowest, highest);
}

/// Takes `suffix` off the text if something is left before it.
bool take_suffix(std::string_view& text, std::string_view suffix) {
    const bool found = text.size() > suffix.size() && text.ends_with(suffix);
    text.remove_suffix(found ? suffix.size() : 0);
    return found;
}

// Also shortens the caller's view, so that the ending before the player suffix can be parsed next.
std::string take_player_suffix(std::string_view& name) {
    for (const char* suffix : {"_1p", "_2p"}) {
        if (take_suffix(name, suffix)) {
            return suffix;
        }
    }
    return {};
}

}  // namespace

const std::vector<GameOption>& game_options() {
    static const std::vector<std::string> kOnOff = {"on", "off"};
    static const std::vector<std::string> kTypes = {"type1", "type2", "type3", "type4"};
    // Built once and never changed, so the pointers that the find functions return stay valid. The
    // trailing 1 makes split_tire_damage default to "off" and split_boost to "low"; the other
    // options default to their first choice.
    static const std::vector<GameOption> kOptions = {
        {"wide_mode", page::kViewOptions, "multi_wide_mode", {"off", "on"}},
        {"menu_bgm", page::kSoundOptions, "multi_menu_bgm", kOnOff},
        {"menu_se", page::kSoundOptions, "multi_menu_se", kOnOff},
        {"race_bgm", page::kSoundOptions, "multi_race_bgm", kOnOff},
        {"race_se", page::kSoundOptions, "multi_race_se", kOnOff},
        {"replay_bgm", page::kSoundOptions, "multi_replay_bgm", kOnOff},
        {"replay_se", page::kSoundOptions, "multi_replay_se", kOnOff},
        {"vib1", page::kVibrationOptions, "multi_vibration_1p", kOnOff},
        {"vib2", page::kVibrationOptions, "multi_vibration_2p", kOnOff},
        {"gear_auto", page::kRaceOptions, "multi_gear_type", kOnOff},
        {"assist_asm", page::kRaceOptions, "multi_assist_asm", kOnOff},
        {"assist_tcs", page::kRaceOptions, "multi_assist_tcs", kOnOff},
        {"assist", page::kRaceOptions, "multi_assist", {"0", "1", "2"}},
        {"split_tire_damage", page::kSplitOptions, "multi_split_tire_damage", kOnOff, 1},
        {"split_boost", page::kSplitOptions, "multi_split_boost", {"none", "low", "high"}, 1},
        {"ghost", page::kGhostOptions, "multi_ghost_type", kOnOff},
        {"assist_1p", page::kWheelOptions1p, "multi_steering_assist_1p", kTypes},
        {"force_feedback_1p", page::kWheelOptions1p, "multi_steering_force_1p", kOnOff},
        {"assist_2p", page::kWheelOptions2p, "multi_steering_assist_2p", kTypes},
        {"force_feedback_2p", page::kWheelOptions2p, "multi_steering_force_2p", kOnOff},
    };
    return kOptions;
}

const GameOption* find_game_option(std::string_view key) {
    const auto found = std::ranges::find(game_options(), key, &GameOption::key);
    return found != game_options().end() ? &*found : nullptr;
}

const GameOption* find_game_option_by_item(std::string_view page, std::string_view item) {
    for (const GameOption& option : game_options()) {
        if (option.page == page && option.item == item) {
            return &option;
        }
    }
    return nullptr;
}

int option_index(const IniDocument* config, const GameOption& option) {
    if (option.key == kAssist) {
        // Traction control decides first: with it off the answer is kNoAids, even if assist_asm is
        // on.
        if (switched_off(config, config::options::assist_tcs)) {
            return kNoAids;
        }
        return switched_off(config, config::options::assist_asm) ? kTcsOnly : kBothAids;
    }
    const auto choice = std::ranges::find(option.choices, stored_word(config, option.key));
    return choice != option.choices.end() ? choice - option.choices.begin() : option.default_index;
}

std::string option_value(const IniDocument* config, std::string_view key) {
    const GameOption* option = find_game_option(key);
    return option ? option->choices[option_index(config, *option)] : std::string();
}

bool option_on(const IniDocument* config, std::string_view key) {
    return option_value(config, key) == "on";
}

void set_option(IniDocument& config, const GameOption& option, int index) {
    index = std::clamp<int>(index, 0, std::ssize(option.choices) - 1);
    if (option.key == kAssist) {
        // Index 0 turns both on, 1 leaves only assist_tcs on and 2 turns both off, which
        // option_index reads back as the same index.
        config.set_on(config::options::assist_asm, index == kBothAids);
        config.set_on(config::options::assist_tcs, index != kNoAids);
    } else {
        config.set(kSection, option.key, option.choices[index]);
    }
}

int option_laps(const IniDocument* config) {
    return option_int(config, "split_laps", 2, 1, 99);
}

int option_handicap(const IniDocument* config) {
    // Integer division rounds toward zero to a step of 5: 13 gives 10 and -13 gives -10.
    return option_int(config, "split_handicap", 0, -150, 150) / 5 * 5;
}

bool option_preview_visible(const IniDocument* config, std::string_view name) {
    // Endings come off from the right: "force_feedback_off_1p" loses "_1p", then "_off", and the
    // key is joined again as "force_feedback_1p".
    const std::string player = take_player_suffix(name);
    const bool wants_on = take_suffix(name, "_on");
    if (!wants_on && !take_suffix(name, "_off")) {
        return true;
    }
    // The whole name is tried as a key first, since keys hold underscores themselves: splitting
    // "wide_mode" would look for "wide".
    if (const std::string key = std::string(name) + player; find_game_option(key)) {
        return option_value(config, key) == (wants_on ? "on" : "off");
    }
    const std::size_t split = name.rfind('_');
    const std::string key = std::string(name.substr(0, split)) + player;
    if (split == std::string_view::npos || !find_game_option(key)) {
        return true;
    }
    // The last word is a choice here: "split_boost_high_on" shows while split_boost is "high", and
    // "split_boost_high_off" while it is anything else.
    return (option_value(config, key) == name.substr(split + 1)) == wants_on;
}

}  // namespace trov::menu::flow
