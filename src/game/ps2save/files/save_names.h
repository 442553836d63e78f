#pragma once

#include <string>

#include "disc/release/region.h"

namespace trov::game {

/// The memory-card folder of the first game's saves in a region; the NTSC-U one for any value
/// that is not a region. The career's data file inside it bears the same name.
std::string ps2_game_dir(Region region);

}  // namespace trov::game
