#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/car_rules.h"
#include "sim/spec/car_settings.h"

namespace trov {

struct IniDocument;
struct PickerCar;

/// The player's lobby choices that outlast the screen, as the lobby rows keep them in the
/// configuration. The CPU lineup keeps its own section.
struct LobbyChoices {
    const PickerCar* car = nullptr;  ///< the selected car; none with an empty car list
    int paint = 0;
    bool manual = false;
    bool asm_on = true;
    bool tcs_on = true;
    game::CarRules rules;  ///< the rules this machine sets when it hosts
    bool tire_wear = false;
    int tires = -1;                        ///< the tyre choice; -1 the car's own tyres
    std::optional<sim::CarSettings> tune;  ///< settings changed in the lobby
    bool by_class = false;                 ///< the car picker groups by class
    bool allowed_only = false;             ///< the car picker lists allowed cars only
};

/// The key under which a car's lobby tyres and settings are saved: each garage car apart, arcade
/// cars by their arcade entry, the others by label.
std::string tune_key(const PickerCar& car);

/// "tires=2;settings=..." with the parts that are set; empty when neither is.
std::string saved_tune_text(int tires, const std::optional<sim::CarSettings>& tune);

/// A saved tune text read back: the pieces are split at ";" and trimmed. Each "tires=" piece gives
/// a tyre choice, its leading digits or 0 when it has none (so "tires=-2" is 0); the last
/// "settings=" piece gives the settings, none when they do not read.
struct SavedTune {
    std::vector<int> tires;  ///< in the order of their pieces, each to be tried on the car
    std::optional<sim::CarSettings> tune;
};
SavedTune read_saved_tune(std::string_view text);

/// Writes the choices into [online], [options] and [online_tune]. Main thread.
void remember_lobby_choices(IniDocument& ini, const LobbyChoices& choices);

}  // namespace trov
