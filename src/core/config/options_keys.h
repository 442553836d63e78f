/*
 * Defines the [options] section as compile-time ConfigKey constants, each tying a section and name
 * to a value type, a fallback and a sentence for the player. IniDocument's key overloads look an
 * entry up by the constant's section and name, and its one-argument readers use the fallback when
 * the entry is missing. Ranges and word lists stand only in the meaning text, so a caller has to
 * check them itself. The array at the end gathers the constants so that the section can be walked
 * as a list.
 */
#pragma once

#include "core/documents/config_key.h"

/// [options]: the choices of the disc's own Options menus, and the replay and music choices of
/// the race's menus. The menus' other options are one family (config_table.h).
namespace trov::config::options {

inline constexpr std::string_view kSection = "options";

// For a switch, is_on(key) compares this fallback with "on". A missing entry, or a stored word
// such as "yes", therefore gives true here, while a stored "0" still gives false.
inline constexpr ConfigKey gear_auto{kSection, "gear_auto", ConfigType::on_off, "on",
                                     "Automatic gears in a menu race; off for manual."};
inline constexpr ConfigKey assist_asm{kSection, "assist_asm", ConfigType::on_off, "on",
                                      "The ASM driving aid in a menu race or an online battle."};
inline constexpr ConfigKey assist_tcs{kSection, "assist_tcs", ConfigType::on_off, "on",
                                      "The TCS driving aid in a menu race or an online battle."};
inline constexpr ConfigKey ghost{kSection, "ghost", ConfigType::on_off, "on",
                                 "Time trials race against the best lap's ghost."};
inline constexpr ConfigKey split_laps{kSection, "split_laps", ConfigType::whole, "2",
                                      "Laps of a two-player race, 1 to 99."};
// Steps of 5 from -150 to 150 make 61 possible values, with 0 in the middle.
inline constexpr ConfigKey split_handicap{
    kSection, "split_handicap", ConfigType::whole, "0",
    "A two-player race's handicap, -150 to 150 in steps of 5."};
inline constexpr ConfigKey music_source{
    kSection, "music_source", ConfigType::word, "custom",
    "Race music from the player's own songs (custom), the disc's (original) or both; the disc's "
    "when the player has none."};
inline constexpr ConfigKey music_mix{kSection, "music_mix", ConfigType::word, "shuffle",
                                     "The player's songs play shuffled (shuffle) or in order "
                                     "(order)."};
inline constexpr ConfigKey music_playlist{
    kSection, "music_playlist", ConfigType::text, "",
    "Saved by the game: the disc's race songs in the order they play, and the next one."};
inline constexpr ConfigKey replay_mode{
    kSection, "replay_mode", ConfigType::whole, "0",
    "The replay director: 0 traditional, 1 avant-garde, 2 broadcast, 3 CRS."};
inline constexpr ConfigKey replay_targets{
    kSection, "replay_targets", ConfigType::text, "",
    "The car each director follows, four numbers separated by commas."};
// Seven bits make the upper limit 127. A value of 5 is 1 + 4, so it sets bits 0 and 2 and leaves
// the other five clear.
inline constexpr ConfigKey replay_items{kSection, "replay_items", ConfigType::whole, "0",
                                        "What a replay's HUD shows, one bit an item, 0 to 127."};
inline constexpr ConfigKey replay_level{kSection, "replay_level", ConfigType::decimal, "0.1",
                                        "How readily the director cuts, 0 to 1."};
inline constexpr ConfigKey replay_bgm{kSection, "replay_bgm", ConfigType::on_off, "on",
                                      "Replays play music."};
inline constexpr ConfigKey replay_se{kSection, "replay_se", ConfigType::on_off, "on",
                                     "Replays play the cars' sounds."};
inline constexpr ConfigKey replay_screen{
    kSection, "replay_screen", ConfigType::word, "split",
    "A two-player replay shows both views (split) or one (single)."};
inline constexpr ConfigKey replay_music_cuts{kSection, "replay_music_cuts", ConfigType::on_off,
                                             "off", "The director cuts to the music's beat."};

// A key left out of this list can still be read and written through IniDocument, but code walking
// the list won't meet it, so a new key needs both its definition and a pointer here.
inline constexpr const ConfigKey* all[] = {
    &gear_auto,      &assist_asm,        &assist_tcs,   &ghost,          &split_laps,
    &split_handicap, &music_source,      &music_mix,    &music_playlist, &replay_mode,
    &replay_targets, &replay_items,      &replay_level, &replay_bgm,     &replay_se,
    &replay_screen,  &replay_music_cuts,
};

}  // namespace trov::config::options
