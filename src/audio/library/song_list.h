#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/library/custom_song.h"

namespace trov::race {

/// What is saved of the music folder between runs, so that its songs show before a scan has ended
/// and nothing is measured twice. As text it is a header line and lines of tab-separated fields.
struct SongList {
    std::string folder{};
    std::vector<CustomSong> songs{};
    /// Names the disc's race songs, whose mean loudness is `disc_average`.
    std::string disc{};
    std::optional<float> disc_average{};

    bool operator==(const SongList&) const = default;
};

std::string song_list_text(const SongList& list);
/// None without the header. Damaged lines are skipped.
std::optional<SongList> parse_song_list(std::string_view text);

}  // namespace trov::race
