#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::sound {

// The three files of the sequenced music.
constexpr const char* kMusicIndexPath = "music/music.inf";
constexpr const char* kSequenceBankPath = "music/music.seq";
constexpr const char* kMusicInstrumentsPath = "music/music.ins";

/// A sequenced tune. Several may play the same sequence.
struct MusicEntry {
    /// What the game asks for it by.
    std::string name;
    std::string alt_name;
    std::string title;
    std::string subtitle;
    std::uint32_t sequence = 0;
    std::uint32_t group = 0;
};

/// Reads an "MSEQ" file; throws FormatError.
std::vector<MusicEntry> parse_music_index(ByteSpan file);

}  // namespace trov::sound
