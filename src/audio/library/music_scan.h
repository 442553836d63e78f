#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "audio/library/custom_song.h"

namespace trov::race {

constexpr std::size_t kMostSongs = 10000;

/// A song list has a line for each song: its path, of at most 4096 bytes, its two tags and a few
/// figures, within 8 KiB. No list of `kMostSongs` is longer.
constexpr std::uint64_t kLargestSongList = kMostSongs * (8 << 10);

struct ScanInfo {
    /// Files in audio formats that have no decoder.
    std::size_t unplayable = 0;
    /// Files that should play but do not open.
    std::size_t broken = 0;
    /// The folder is there and can be listed.
    bool found = false;
    /// There were more songs than the limit.
    bool most_kept = false;
};

struct MusicScan {
    /// Sorted by their path in the folder.
    std::vector<CustomSong> songs;
    ScanInfo info;
    /// A line for each file that looks like a song but was left out: its path and why.
    std::vector<std::string> skipped;
};

/// Finds the songs in and below a folder and reads their tags. A cancelled scan finds nothing.
MusicScan scan_music_folder(const std::string& folder, const std::atomic<bool>& cancel,
                            std::size_t limit = kMostSongs);

}  // namespace trov::race
