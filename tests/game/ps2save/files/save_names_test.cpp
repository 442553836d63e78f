/*
 * Checks the PS2 save folder name for the three regions, and that a value outside the enum falls
 * back to the NTSC-U name.
 */
#include "game/ps2save/files/save_names.h"

#include <gtest/gtest.h>

namespace trov::game {
namespace {

TEST(SaveNames, OneGameFolderForEachRegion) {
    EXPECT_EQ(ps2_game_dir(Region::ntsc_u), "BUTROV-00001GAMEDATA");
    EXPECT_EQ(ps2_game_dir(Region::pal), "BETROV-00002GAMEDATA");
    EXPECT_EQ(ps2_game_dir(Region::ntsc_j), "BJTROV-00001GAMEDATA");
    EXPECT_EQ(ps2_game_dir(static_cast<Region>(7)), "BUTROV-00001GAMEDATA");
}

}  // namespace
}  // namespace trov::game
