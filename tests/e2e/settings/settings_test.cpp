#include <gmock/gmock.h>

#include "core/config/config_table.h"
#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

// The Display page's VSync row, in canvas units: the fourth row of the list.
constexpr const char* kTapVsync = "wait:2;click:330 108;wait:2";

TEST(Settings, ATapWritesTheSettingAtOnceAndTheNextStartUsesIt) {
    const Game game = Game::without_display();
    game.shot(
        {sample_disc_path(), "--screen", "settings"},
        {{"TROV_SETTINGS_TAB", "1"}, {"TROV_POINTER_SCRIPT", kTapVsync}, {"TROV_SHOT_FRAME", "8"}});
    EXPECT_EQ(game.config().get_or("video", "vsync"), "off");
    EXPECT_THAT(game.log(), HasSubstr("Closed normally"));

    game.shot({sample_disc_path()}, {{"TROV_SHOT_FRAME", "2"}});
    EXPECT_THAT(game.log(), HasSubstr("vsync off"));
}

/// What the game writes into a fresh config.ini, with a setting changed on the way, is all in the
/// table that docs/dev/CONFIG.md is written from: keys made at run time included, which no scan of
/// the sources sees.
TEST(Settings, EveryKeyTheGameWritesIsInTheConfigTable) {
    const Game game = Game::without_display();
    game.shot(
        {sample_disc_path(), "--screen", "settings"},
        {{"TROV_SETTINGS_TAB", "1"}, {"TROV_POINTER_SCRIPT", kTapVsync}, {"TROV_SHOT_FRAME", "8"}});
    const IniDocument config = game.config();
    std::size_t written = 0;
    for (const IniDocument::Section& section : config.sections) {
        for (const auto& [key, value] : section.entries) {
            ++written;
            EXPECT_TRUE(config_table_holds(section.name, key))
                << "[" << section.name << "] " << key << " = " << value
                << " is missing from src/core/config";
        }
    }
    EXPECT_GE(written, 40u) << "the run wrote less than a start writes";
}

/// The disc's menus on their Controller page, with keys pressed on the frames the script says,
/// pictured on frame 170.
Shot controller_page(const Game& game, const std::string& keys) {
    return game.shot({sample_disc_path(), "--no-gpu", "--screen", "zv3menu"},
                     {{"TROV_ZV3MENU_OPEN", "option:key/key"},
                      {"TROV_KEY_SCRIPT", keys},
                      {"TROV_SHOT_FRAME", "170"}});
}

std::size_t differing_pixels(const Shot& a, const Shot& b) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < std::min(a.pixels.size(), b.pixels.size()); ++i) {
        count += a.pixels[i] != b.pixels[i] ? 1 : 0;
    }
    return count;
}

TEST(Settings, TheKeyThatClosesThemFromTheMenusActsInTheMenusOnlyOncePressedAgain) {
    const Game game = Game::without_display();
    const Shot untouched = controller_page(game, "");
    // Confirm on the Controller page opens the settings' Controls tab, and Escape closes them
    // without reaching the menus.
    constexpr const char* kOpen = "wait:60;tap:Return;wait:30;";
    const Shot tapped = controller_page(game, std::string(kOpen) + "tap:Escape");
    EXPECT_THAT(game.log(), HasSubstr("Key script (frame 90): tap:Escape"));
    EXPECT_EQ(differing_pixels(untouched, tapped), 0u);
    // Held on into the menus, it does not take them back a page too.
    const Shot held = controller_page(game, std::string(kOpen) + "down:Escape;wait:20;up:Escape");
    EXPECT_EQ(differing_pixels(untouched, held), 0u);
    // Let go and pressed again, it does.
    const Shot again = controller_page(
        game, std::string(kOpen) + "down:Escape;wait:20;up:Escape;wait:10;tap:Escape");
    EXPECT_GT(differing_pixels(untouched, again), 1000u);
}

}  // namespace
}  // namespace trov::test
