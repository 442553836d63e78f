/*
 * Declares the settings for start-up, the career and its saves, Discord, the disc's menus and
 * controllers, with one namespace for each section of config.ini. The table in config_table.cpp
 * takes in the `all` array that closes each namespace, and a key reaches the settings page and the
 * lookup of fixed keys through that array.
 */
#pragma once

#include "core/documents/config_key.h"

/// [app], [game], [saves], [discord], [zv3menu] and [input]: start-up, the career and the disc.
namespace trov::config::app {

inline constexpr ConfigKey start{"app", "start", ConfigType::word, "game",
                                 "What the game opens on: the disc's menus (game) or the "
                                 "developer options (hub)."};

inline constexpr const ConfigKey* all[] = {&start};

}  // namespace trov::config::app

namespace trov::config::game {

inline constexpr std::string_view kSection = "game";

// The history of discs is kept in the same section, under the run-time names `recent1`, `recent2`
// and so on.
inline constexpr ConfigKey disc{kSection, "disc", ConfigType::text, "",
                                "The disc image opened last, opened again at start-up."};
// A word and not a switch, because it has a reading rule of its own: `O N` counts as on and `1` as
// off, where a switch would take `1` as on.
inline constexpr ConfigKey expert_mode{
    kSection, "expert_mode", ConfigType::word, "off",
    "on: the player's own career rules (race length, tyre wear, opponents, catch-up). Letter "
    "case and blanks anywhere are ignored; any other word is off."};
// Only the word off has an effect, so a misspelt value acts like on and the car keeps its stock
// level.
inline constexpr ConfigKey new_car_asm{
    kSection, "new_car_asm", ConfigType::word, "on",
    "Cars bought or won in the career keep their stock ASM; off, in any letter case, sets it "
    "to level 0."};
inline constexpr ConfigKey new_car_tcs{
    kSection, "new_car_tcs", ConfigType::word, "on",
    "Cars bought or won in the career keep their stock TCS; off, in any letter case, sets it "
    "to level 0."};

inline constexpr const ConfigKey* all[] = {&disc, &expert_mode, &new_car_asm, &new_car_tcs};

}  // namespace trov::config::game

namespace trov::config::saves {

// The user data folder differs between machines, so the default is left empty and not written as a
// path.
inline constexpr ConfigKey folder{"saves", "folder", ConfigType::text, "",
                                  "The folder of career saves; empty for \"saves\" in the user "
                                  "data folder."};

inline constexpr const ConfigKey* all[] = {&folder};

}  // namespace trov::config::saves

namespace trov::config::discord {

inline constexpr std::string_view kSection = "discord";

inline constexpr ConfigKey status{kSection, "status", ConfigType::on_off, "off",
                                  "The race or menu in progress is shown in Discord."};
// Matters only while `status` is on, since the code is shown as part of that status.
inline constexpr ConfigKey join_code{kSection, "join_code", ConfigType::on_off, "off",
                                     "That status also shows an online battle's session code."};
inline constexpr ConfigKey app_id{kSection, "app_id", ConfigType::text, "",
                                  "The Discord application the status is shown as; empty for "
                                  "none."};

inline constexpr const ConfigKey* all[] = {&status, &join_code, &app_id};

}  // namespace trov::config::discord

namespace trov::config::zv3menu {

// The menu language is not declared here: `lang` and `lang_<region>` are a family of this section,
// as the region is filled in at run time.
inline constexpr ConfigKey debug{
    "zv3menu", "debug", ConfigType::on_off, "off",
    "The disc's menus show their page name and messages, and Select changes the "
    "language."};

inline constexpr const ConfigKey* all[] = {&debug};

}  // namespace trov::config::zv3menu

namespace trov::config::input {

inline constexpr ConfigKey background{"input", "background", ConfigType::on_off, "off",
                                      "Controllers still steer while the window is in the "
                                      "background."};

// Its place in the table keeps it a known key, so config_table_holds() still accepts a file that
// has it.
inline constexpr ConfigKey xbox_driver{
    "input", "xbox_driver", ConfigType::word, "rawinput",
    "The driver of Xbox controllers where a system offers two: xinput, in any letter case, for "
    "XInput, any other word for raw input. It changes nothing on the systems the game is built "
    "for; the game never writes it, and a value in the file stays."};

inline constexpr const ConfigKey* all[] = {&background, &xbox_driver};

}  // namespace trov::config::input
