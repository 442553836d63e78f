#pragma once

#include <string>
#include <vector>

#include "disc/release/units.h"
#include "menu/flow/panels/theater_backend.h"

namespace trov {
class Vfs;
}

namespace trov::data {
class CarDatabase;
}

// What the replay theater lists: the player's saved replays (mode 0) and the disc's
// demonstrations (any other mode), each with the rows of texts that its info panel shows.

namespace trov::game {

/// What the running career lends the theater: its car database and the player's units. Both are
/// null without a career; the texts then fall back to codes and the disc's language.
struct TheaterCareer {
    const data::CarDatabase* database = nullptr;
    const Units* units = nullptr;
};

std::vector<menu::flow::TheaterEntry> replay_theater_entries(int mode, const std::string& folder,
                                                             const Vfs* vfs,
                                                             const TheaterCareer& career);

}  // namespace trov::game
