#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/wire/game_version.h"

// The texts that tell a joining player why two copies of the game cannot race, and the line shown
// while the relay server keeps a host waiting. They speak to the joining player.

namespace trov::net {

/// What a player says about the disc it plays.
struct OnlineDisc {
    std::string game_id = "zv3";
    std::string description = "a Duvaro 3 release";
};

/// A wait for the relay server's link slots.
struct RelayWait {
    bool waiting = false;
    std::int32_t position = 0;  ///< place in line; below 1 while none is known
    std::int32_t seconds = -1;  ///< the server's estimate, -1 when unknown
};

std::string version_mismatch(const GameVersion& mine, const GameVersion& host);
std::string protocol_mismatch(std::uint16_t theirs);
/// The same in fewer words and then in the fewest, for a refusal that must not be larger than
/// the hello it answers: the texts from the longest to the shortest.
std::vector<std::string> protocol_mismatch_texts(std::uint16_t theirs);
std::string disc_mismatch(const OnlineDisc& host, const OnlineDisc& mine);
/// Empty while nothing waits.
std::string relay_wait_text(const RelayWait& wait);

}  // namespace trov::net
