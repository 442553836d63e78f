#pragma once

#include <cstdint>
#include <string>

namespace trov::menu::flow {

/// A song that the menus' music lists can show and preview.
struct MusicTrack {
    std::uint64_t id = 0;  ///< As in the race playlist.
    std::string title;
    std::string artist;
    std::string path;  ///< What the preview plays: a disc stream or a file of the player's.
};

}  // namespace trov::menu::flow
