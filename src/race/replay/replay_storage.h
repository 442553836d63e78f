#pragma once

#include "disc/release/region.h"
#include "race/replay/replay.h"

// Saved replays are files in the save folder, in one folder for each release of the game. Nothing
// here throws.

namespace trov::race {

struct ReplayFile {
    std::string path;
    std::string name;  ///< Without the folder.
};

/// What a list shows of a file.
struct ReplayEntry : ReplayFile {
    std::uint64_t size = 0;  ///< Bytes.
    std::uint32_t ticks = 0;
    Replay replay;         ///< Without its ticks and its record.
    bool too_old = false;  ///< Only the file's name and size are known.
};

/// `key` is a release's or a region's.
std::string replay_dir(const std::string& save_folder, std::string_view key);
std::string replay_dir(const std::string& save_folder, Region region);

/// Writes a new file, named after the course, the car and the time, and gives its path. It never
/// replaces another.
std::optional<std::string> save_replay(const Replay& replay, const std::string& folder);

/// Newest first, by the time in their names.
std::vector<ReplayFile> list_replays(const std::string& folder);

/// Newest first, by the time of recording; those without one come last. Damaged files are logged
/// and left out.
std::vector<ReplayEntry> list_replay_entries(const std::string& folder);

/// A replay runs for at most a day of ticks, the race record's own limit: two players' 8-byte
/// tick records are then 83 MB, and the record keeps its pads as runs, in a small part of that. No
/// file larger than this is read.
inline constexpr std::uint64_t kLargestReplayFile = 256ull << 20;

/// The whole of a replay file, or nothing with `*error`, if given, naming the file and why.
std::optional<Bytes> read_replay_bytes(const std::string& path, std::string* error = nullptr);

/// On failure `*error`, if given, says why.
std::optional<Replay> read_replay_file(const std::string& path, std::string* error = nullptr);

/// Changes the title inside the file. On failure the file stays as it was.
bool rename_replay_file(const std::string& path, const std::string& title);

bool delete_replay_file(const std::string& path);

/// A release that has no folder yet starts with copies of its region's replays. Gives their count.
int seed_replay_dir(const std::string& save_folder, std::string_view key, Region region);

}  // namespace trov::race
