/*
 * Writes the player's lobby choices into the configuration and defines the text form of a saved
 * tune. remember_lobby_choices runs the separate writers for the car, the rules, the tune and the
 * picker. The tune is stored for each car under tune_key, in the form saved_tune_text builds and
 * read_saved_tune takes apart, so these two must agree on the piece names and the ";".
 */
#include "net/screens/online/rows/lobby_choices.h"

#include <limits>

#include "core/config/online_keys.h"
#include "core/config/options_keys.h"
#include "core/documents/ini.h"
#include "core/text/strings.h"
#include "game/online/car/online_car_tires.h"
#include "screens/pickers/picker_car.h"

namespace trov {
namespace {

// The arcade entry's label goes before the id; no car gives an empty text.
std::string selected_label(const PickerCar* car) {
    if (!car) {
        return {};
    }
    return car->arcade_label.empty() ? car->id : car->arcade_label;
}

void remember_car(IniDocument& ini, const LobbyChoices& choices) {
    ini.set(config::online::car, selected_label(choices.car));
    ini.set(config::online::paint, std::to_string(choices.paint));
    ini.set(config::online::gearbox, choices.manual ? "mt" : "at");
    ini.set_on(config::options::assist_asm, choices.asm_on);
    ini.set_on(config::options::assist_tcs, choices.tcs_on);
}

/// The host's rules as it set them, whatever rules the session it is in may have.
void remember_rules(IniDocument& ini, const LobbyChoices& choices) {
    const game::CarRules& rules = choices.rules;
    ini.set_on(config::online::mods, rules.mods);
    ini.set_on(config::online::stock_only, rules.stock_only);
    ini.set(config::online::max_ps, std::to_string(rules.max_ps));
    ini.set(config::online::car_class, std::to_string(rules.car_class));
    ini.set(config::online::category, std::to_string(rules.category));
    ini.set(config::online::drive, std::to_string(rules.drive));
    ini.set(config::online::aspiration, std::to_string(rules.aspiration));
    ini.set(config::online::tires, std::to_string(rules.tires));
    ini.set_on(config::online::tire_wear, choices.tire_wear);
    ini.set_on(config::online::stock_settings, rules.stock_settings);
}

void remember_tune(IniDocument& ini, const LobbyChoices& choices) {
    // Without a car there is no key to write under, so the saved tunes stay as they are.
    if (!choices.car) {
        return;
    }
    const std::string key = tune_key(*choices.car);
    const std::string text = saved_tune_text(choices.tires, choices.tune);
    if (text.empty()) {
        // Removing the entry keeps an older tune from coming back after the player has returned to
        // the car's own tyres and settings.
        ini.remove("online_tune", key);
    } else {
        ini.set("online_tune", key, text);
    }
}

/// The whole number that a text's leading digits make, 0 when it starts with none; a run too
/// long for an int stops at the largest.
int leading_digits(std::string_view text) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    int value = 0;
    for (std::size_t at = 0; at < text.size() && is_digit(text[at]); ++at) {
        const int digit = text[at] - '0';
        // Tested before multiplying, as overflow of a signed int is undefined. After 214748364 a
        // digit of 7 still fits, while 8 gives the largest int, and further digits leave it there.
        value = value > (kLargest - digit) / 10 ? kLargest : value * 10 + digit;
    }
    return value;
}

void remember_picker(IniDocument& ini, const LobbyChoices& choices) {
    ini.set(config::online::car_page, choices.by_class ? "classes" : "makers");
    ini.set(config::online::car_page_filter, choices.allowed_only ? "allowed" : "all");
}

}  // namespace

// The garage slot is tested first, and its number keeps two garage cars of the same id apart: slot
// 3 gives "garage3." and the id. Changing any of these forms would cut players off from the tunes
// they have saved.
std::string tune_key(const PickerCar& car) {
    if (car.garage_index >= 0) {
        return strprintf("garage%d.", car.garage_index) + car.id;
    }
    if (!car.arcade_label.empty()) {
        return "arcade." + car.arcade_label;
    }
    return car.id;
}

std::string saved_tune_text(int tires, const std::optional<sim::CarSettings>& tune) {
    std::string text;
    // 0 is a real tyre choice and is written; a negative one is left out.
    if (tires >= 0) {
        text = "tires=" + std::to_string(tires);
    }
    if (tune) {
        if (!text.empty()) {
            text += ';';
        }
        // The settings text must not contain ";", since read_saved_tune splits there.
        text += "settings=" + game::settings_text(*tune);
    }
    return text;
}

SavedTune read_saved_tune(std::string_view text) {
    constexpr std::string_view kTires = "tires=";
    constexpr std::string_view kSettings = "settings=";
    SavedTune saved;
    // Pieces with neither name are passed over, so an unknown one does not spoil the rest.
    for (const std::string_view part : split(text, ';')) {
        const std::string_view piece = trim(part);
        if (piece.starts_with(kTires)) {
            saved.tires.push_back(leading_digits(piece.substr(kTires.size())));
        } else if (piece.starts_with(kSettings)) {
            saved.tune = game::settings_from_text(std::string(piece.substr(kSettings.size())));
        }
    }
    return saved;
}

void remember_lobby_choices(IniDocument& ini, const LobbyChoices& choices) {
    remember_car(ini, choices);
    remember_rules(ini, choices);
    remember_tune(ini, choices);
    remember_picker(ini, choices);
}

}  // namespace trov
