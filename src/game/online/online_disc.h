#pragma once

#include <string>
#include <utility>

#include "disc/release/region.h"

namespace trov {
struct DiscInfo;
}

namespace trov::game {

/// The game id a player races with and the words for its disc: two players race together only
/// when their ids match. `info` may be null.
std::pair<std::string, std::string> online_disc(const DiscInfo* info, GameKind game);

}  // namespace trov::game
