#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// What the replay theater page lists and deletes. The saves code installs the record during
// start-up; an empty slot means no entries, or no deleting. Main thread only.

namespace trov::menu::flow {

/// One icon of the theater.
struct TheaterEntry {
    enum Kind { replay = 0, licence_replay = 1, best_replay = 2 };

    int kind = replay;
    std::string path;  ///< The back end's name for it: the replay file, or a demonstration.
    bool deletable = false;
    bool playable = false;
    /// Texts of the info panel, keyed without the panel's prefix: "course", "car", "time", ...
    std::vector<std::pair<std::string, std::string>> info;
};

struct TheaterBackend {
    /// The entries of a mode: 0 the saved replays, 1 the disc's demonstrations.
    std::function<std::vector<TheaterEntry>(int mode)> entries;
    /// Deletes the entry's file; true when it is gone.
    std::function<bool(const TheaterEntry&)> remove;
};

void set_theater_backend(TheaterBackend backend);

TheaterBackend& theater_backend();

}  // namespace trov::menu::flow
