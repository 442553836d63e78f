/*
 * Holds the table of config.ini's keys and answers whether a section and key belong to it. Fixed
 * keys come from the `all` arrays of the key headers, while names made at run time are covered by
 * patterns. config_table_holds() tries the fixed keys and then the families; holds() checks a
 * family's section and, through names_key(), its key names, with matches_config_pattern() doing
 * the comparing. The tables are constants, so the spans handed out stay valid for the whole run.
 */
#include "core/config/config_table.h"

#include "core/config/audio_keys.h"
#include "core/config/game_keys.h"
#include "core/config/online_keys.h"
#include "core/config/options_keys.h"
#include "core/config/race_keys.h"
#include "core/config/video_keys.h"
#include "core/text/strings.h"

namespace trov {
namespace {

// A row's name must equal the section its keys carry: the settings page prints this name as the
// heading, but the lookup compares the key's own section. Headings follow the order of the rows.
// The keys of a new `all` array count as fixed keys only once it has a row here.
constexpr ConfigSection kSections[] = {
    {"app", "Start-up.", config::app::all},
    {"game", "The disc and the career.", config::game::all},
    {"saves", "Career saves.", config::saves::all},
    {"video", "The window, the renderer and the picture.", config::video::all},
    {"audio", "The sound device and volumes.", config::audio::all},
    {"music", "The player's own music.", config::music::all},
    {"race", "How races look and handle, whatever launches them.", config::race::all},
    {"input", "Controllers.", config::input::all},
    {"options", "The disc's Options menus, and the race menus' replay and music choices.",
     config::options::all},
    {"quickrace", "The quick race screen's last choices.", config::quickrace::all},
    {"cameras", "The camera editor's preview.", config::cameras::all},
    {"video_export", "The last choices of a replay's video export.", config::video_export::all},
    {"online", "The online lobby, the relay server and the update check.", config::online::all},
    {"discord", "Rich presence in the Discord desktop application.", config::discord::all},
    {"zv3menu", "The disc's menus.", config::zv3menu::all},
};

// A section may appear both here and in kSections, as game and options do; a key is known if
// either side has it. Key lists are split at commas, so a list broken over several literals needs
// the comma at the end of each piece, or two names would run together.
constexpr ConfigFamily kFamilies[] = {
    {"game", "recent<n>", ConfigType::text,
     "The discs opened last, newest first (recent1), at most 32."},
    {"disc_library", "<disc>", ConfigType::text,
     "What is known of a disc image, under a hash of its path: fields separated by |."},
    {"mods", "<mod folder>", ConfigType::on_off, "A mod switched on or off for every disc."},
    {"mods.<disc>", "<mod folder>", ConfigType::on_off,
     "A mod switched on or off for one disc, which wins over [mods]."},
    {"zv3menu", "lang, lang_<region>", ConfigType::word,
     "The language of the disc's menus, for each release region."},
    {"options",
     "wide_mode, menu_bgm, menu_se, race_bgm, race_se, vib1, vib2, assist, split_tire_damage, "
     "split_boost, assist_1p, force_feedback_1p, assist_2p, force_feedback_2p",
     ConfigType::word,
     "The other choices of the disc's Options menus, each one of the words its menu offers "
     "(on or off for most); assist is not stored but read from assist_asm and assist_tcs."},
    {"online_tune", "<car>", ConfigType::text,
     "The settings a car last raced online with, by the car's key."},
    {"quickrace_custom",
     "name, course, laps, car, paint, gearbox, catch_up, grid_order, "
     "opponents, place, opponent<n>",
     ConfigType::text, "The quick race screen's own event, as it was last set up."},
    {"quickrace_race<n>",
     "name, course, laps, car, paint, gearbox, catch_up, grid_order, "
     "opponents, place, opponent<n>",
     ConfigType::text, "An event the player saved from the quick race screen."},
    {"custom_camera<n>",
     "id, name, enabled, mount, x, y, z, yaw, pitch, roll, roll_lock, "
     "body_roll, fov, car, hud, mirror, mirror_x, mirror_y, mirror_size",
     ConfigType::text, "A race camera made in the camera editor."},
    {"player<n>",
     "controller, wheel_device, preset, device, race, keyboard, rumble, phone_vibration, "
     "mouse_steering, mouse_steering_width, steering_curve, wheel_steering_curve, "
     "steering_deadzone, wheel_steering_deadzone, race_custom, menu_custom",
     ConfigType::text,
     "A player's controller, its steering and which bindings are the player's "
     "own (player1 and player2)."},
    {"player<n>.<device>", "<action>", ConfigType::text,
     "A player's bindings: sections .bindings and .race for a pad, .wheel.*, .joystick.* and "
     ".keyboard.* for the others, and .actions for the game's extra actions."},
    {"touch",
     "mode, steering, pedals, look, left_handed, pedal_min, steer_range, tilt_range, "
     "tilt_deadzone, opacity, size, drive.<control>, menu.<control>",
     ConfigType::text, "The touch controls: how they steer and where each control sits."},
    {"ffb",
     "enabled, triggers, wheel, invert, wheel_mode, strength, steering, spring, understeer, "
     "trigger_force, throttle_buzz",
     ConfigType::text, "Force feedback of wheels and trigger effects of pads."},
};

}  // namespace

std::span<const ConfigSection> config_sections() {
    return kSections;
}

std::span<const ConfigFamily> config_families() {
    return kFamilies;
}

bool matches_config_pattern(std::string_view pattern, std::string_view text) {
    const std::size_t open = pattern.find('<');
    // This also ends the recursion: with nothing left of the pattern, only an empty rest of the
    // text matches.
    if (open == std::string_view::npos) {
        return pattern == text;
    }
    const std::size_t close = pattern.find('>', open);
    const std::string_view before = pattern.substr(0, open);
    // A `<` that is never closed takes the rest of the pattern as its placeholder.
    const std::string_view after =
        close == std::string_view::npos ? std::string_view() : pattern.substr(close + 1);
    // `recent<n>` refuses `recent`, which leaves nothing for the placeholder, and accepts
    // `recent12`. It accepts `recentx` too, as a placeholder is not held to digits.
    if (!text.starts_with(before) || text.size() <= before.size()) {
        return false;
    }
    // The text a placeholder stands for is never empty; what follows it is matched from each
    // place it could start.
    for (std::size_t end = before.size() + 1; end <= text.size(); ++end) {
        // For `player<n>.<device>` and `player1.race`, the first try lets `<n>` be `1` and matches
        // `.<device>` against `.race`. When the rest fails, the placeholder takes one more
        // character; with nothing after it in the pattern, it has to grow to the end of the text.
        if (matches_config_pattern(after, text.substr(end))) {
            return true;
        }
    }
    return false;
}

bool names_key(const ConfigFamily& family, std::string_view key) {
    for (const std::string_view name : split(family.keys, ',')) {
        // One matching name is enough: `lang_eu` fails on `lang` and passes on `lang_<region>`.
        if (matches_config_pattern(trim(name), key)) {
            return true;
        }
    }
    return false;
}

bool holds(const ConfigFamily& family, std::string_view section, std::string_view key) {
    return matches_config_pattern(family.section, section) && names_key(family, key);
}

bool config_table_holds(std::string_view section, std::string_view key) {
    for (const ConfigSection& fixed : config_sections()) {
        for (const ConfigKey* entry : fixed.keys) {
            // The comparison is exact, letter case included. An unknown key in a known section is
            // not refused yet, as a family may still hold it.
            if (entry->section == section && entry->name == key) {
                return true;
            }
        }
    }
    for (const ConfigFamily& family : config_families()) {
        // A family whose key pattern is a lone placeholder, such as disc_library, holds any
        // non-empty key in its section.
        if (holds(family, section, key)) {
            return true;
        }
    }
    return false;
}

}  // namespace trov
