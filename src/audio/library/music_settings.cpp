/*
 * Reads one setting from the configuration; any value but "same" gives false.
 */
#include "audio/library/music_settings.h"

#include "core/config/audio_keys.h"
#include "core/documents/ini.h"

namespace trov::race {

bool next_race_same_song(const IniDocument& config) {
    return config.get_or(config::music::next_race) == "same";
}

}  // namespace trov::race
