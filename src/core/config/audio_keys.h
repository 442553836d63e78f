/*
 * Declares the sound and music settings as constants that give section, name, type, default text
 * and the description for the settings page. The `all` array of each namespace feeds the table in
 * config_table.cpp, which the key lookup and the settings page both walk.
 */
#pragma once

#include "core/documents/config_key.h"

/// [audio] and [music]: the sound device, volumes and the player's own music.
namespace trov::config::audio {

inline constexpr std::string_view kSection = "audio";

inline constexpr ConfigKey device{kSection, "device", ConfigType::text, "",
                                  "The sound device by name; empty for the system's own."};
// The default is empty and not a number, so an unset volume stays distinct from a chosen 0.00.
inline constexpr ConfigKey music_volume{kSection, "music_volume", ConfigType::decimal, "",
                                        "Volume of music, 0.00 to 1.00; the engine's when empty."};
inline constexpr ConfigKey sfx_volume{kSection, "sfx_volume", ConfigType::decimal, "",
                                      "Volume of sound effects, 0.00 to 1.00."};
inline constexpr ConfigKey surround_cue{kSection, "surround_cue", ConfigType::on_off, "off",
                                        "Sounds behind the car are muffled a little."};

// A key left out of this array still compiles, but it has no row on the settings page and
// config_table_holds() does not find it as a fixed key. Rows follow the order here.
inline constexpr const ConfigKey* all[] = {&device, &music_volume, &sfx_volume, &surround_cue};

}  // namespace trov::config::audio

namespace trov::config::music {

inline constexpr std::string_view kSection = "music";

inline constexpr ConfigKey folder{kSection, "folder", ConfigType::text, "",
                                  "The folder of the player's music; empty for \"music\" in the "
                                  "user data folder."};
// A word, since a switch would read both next and same as its default.
inline constexpr ConfigKey next_race{
    kSection, "next_race", ConfigType::word, "next",
    "The next race plays the next song (next) or the same (same)."};
inline constexpr ConfigKey race_song{kSection, "race_song", ConfigType::text, "",
                                     "Saved by the game: the song the last race played."};
inline constexpr ConfigKey show_song{kSection, "show_song", ConfigType::on_off, "on",
                                     "A song's title is shown when it starts."};

inline constexpr const ConfigKey* all[] = {&folder, &next_race, &race_song, &show_song};

}  // namespace trov::config::music
