#pragma once

#include <string>

namespace trov {
class Vfs;
}

namespace trov::game {

/// Installs the theater's backend over the save folder's replays of the disc (the NTSC-U ones
/// without a disc) and the disc's demonstrations. The disc menu screen calls it as it updates.
void install_replay_theater(std::string save_folder, const Vfs* vfs);

}  // namespace trov::game
