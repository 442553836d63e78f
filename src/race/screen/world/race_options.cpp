/*
 * Turns the configuration into the switches a race keeps, and settles how a split screen is
 * divided. The switches are read in one pass into a plain struct; the split is worked out on
 * demand from the configuration, the preset and the stored wide-screen switch.
 */
#include "race/screen/world/race_options.h"

#include <string_view>

#include "core/config/race_keys.h"
#include "core/documents/ini.h"
#include "menu/flow/game_options.h"
#include "race/replay/replay_settings.h"
#include "race/screen/world/view/view.h"

namespace trov::race_screen {
namespace {

/// A game option is on unless it says exactly "off".
bool not_off(const IniDocument& config, std::string_view key) {
    return menu::flow::option_value(&config, key) != "off";
}

}  // namespace

bool RaceOptions::split_horizontal(const IniDocument& config,
                                   const std::string& preset_split) const {
    // The split setting is read again at this call, while wide_mode keeps the value it had in
    // read_race_options.
    const std::string setting = config.get_or(config::race::split);
    return race_screen::split_horizontal(preset_split, setting, wide_mode);
}

RaceOptions read_race_options(const IniDocument& config, bool preset_music,
                              const race::ReplaySettings& replay_settings) {
    RaceOptions options;
    options.race_bgm = preset_music && not_off(config, "race_bgm");
    options.menu_bgm = preset_music && not_off(config, "menu_bgm");
    options.vib1 = not_off(config, "vib1");
    options.vib2 = not_off(config, "vib2");
    options.force_feedback_1p = not_off(config, "force_feedback_1p");
    options.force_feedback_2p = not_off(config, "force_feedback_2p");
    options.race_se = not_off(config, "race_se");
    options.replay_se = replay_settings.se;
    options.ghost = not_off(config, "ghost");
    // Compared the other way round from not_off: an unknown word leaves this switch off but the
    // ones above on.
    options.wide_mode = menu::flow::option_value(&config, "wide_mode") == "on";
    return options;
}

}  // namespace trov::race_screen
