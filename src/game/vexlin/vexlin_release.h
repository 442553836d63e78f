#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "disc/release/region.h"

// What differs between the Vexlin edition's releases: the attract mode's steps, how its PS2
// saves are named, and what a save transfers into the main game. Pure; any thread.

namespace trov::game {

struct VexlinSaveRule {
    std::string folder;        ///< the save's folder on a memory card, 20 characters
    std::uint16_t region = 0;  ///< the region code of the release's saves
    std::string icon;          ///< the icon's file name in that folder
};

struct VexlinTransfer {
    std::int64_t credits = 0;
    std::int32_t region = 0;
};

/// Empty steps are demo races, the others movies to play.
std::vector<std::string> vexlin_attract_steps(const RegionData& region);
VexlinSaveRule vexlin_save_rule(const std::string& gcf_path);
VexlinTransfer vexlin_transfer_rule(const RegionData& region);
/// The regions the save page offers for a transfer, the disc's own first.
std::vector<std::int32_t> vexlin_transfer_regions(const RegionData& region);

}  // namespace trov::game
