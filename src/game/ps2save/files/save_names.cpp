/*
 * Searches the rows of ps2_game_dirs() for the folder name of a region, and gives an empty name
 * when no row matches.
 */
#include "game/ps2save/files/save_names.h"

#include "disc/release/releases.h"

namespace trov::game {

std::string ps2_game_dir(Region region) {
    const Region known =
        region == Region::ntsc_j || region == Region::pal ? region : Region::ntsc_u;
    for (const Ps2GameDir& dir : ps2_game_dirs()) {
        if (dir.region == known) {
            return dir.name;
        }
    }
    return {};
}

}  // namespace trov::game
