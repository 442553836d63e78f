#pragma once

namespace trov {
struct IniDocument;
}

namespace trov::race {

/// Whether a race, a restart or a replay starts with the song the last one ended on ([music]
/// next_race = "same") rather than the next song of the list.
bool next_race_same_song(const IniDocument& config);

}  // namespace trov::race
