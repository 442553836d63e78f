/*
 * Checks how replay settings pass through the configuration file and how the options panel edits
 * them from the pad. The panel gets the buttons held in each tick, so a single press is one tick
 * with the button and then tick(0); without that release the next tick would count as holding.
 * Cursor and settings are read straight from the panel's members.
 */
#include <gtest/gtest.h>

#include "core/documents/ini.h"
#include "menu/flow/pad_bits.h"
#include "race/replay/panel/replay_options.h"
#include "race/replay/replay_settings.h"

namespace trov::race {
namespace {

namespace pad = menu::flow::pad;

TEST(ReplaySettings, ReadLenientlyAndWriteBack) {
    IniDocument config = IniDocument::parse(
        "[options]\nreplay_targets = 2, 1\nreplay_level = 3\nreplay_music_cuts = ON\n"
        "replay_bgm = Off\nreplay_screen = single\nreplay_items = 300\n");
    const ReplaySettings settings = ReplaySettings::load(config);
    // The file gives two targets; the two left out come back as 2 and 0.
    EXPECT_EQ(settings.targets, (std::array<int, 4>{2, 1, 2, 0}));
    EXPECT_EQ(settings.current_target(), 0) << "mode 0 allows only manual";
    // Numbers out of range go to the nearest limit: level 3 becomes 1, and 300 items become 127.
    EXPECT_EQ(settings.level, 1);
    EXPECT_EQ(settings.music_cuts, 1);
    EXPECT_FALSE(settings.bgm);
    EXPECT_FALSE(settings.split);
    EXPECT_EQ(settings.items, 127);
    settings.save(config);
    EXPECT_EQ(config.get("options", "replay_level"), "1.0");
    EXPECT_EQ(config.get("options", "replay_music_cuts"), "on");
    // "ON" was accepted above in capitals, but "yes" does not count as on.
    EXPECT_EQ(
        ReplaySettings::load(IniDocument::parse("[options]\nreplay_music_cuts = yes\n")).music_cuts,
        0);

    int count = 3;
    const AttractView forced = pick_attract_view(0.1f, count);
    EXPECT_EQ(std::pair(forced.mode, forced.target), std::pair(1, 2));
    // The count of 3 does not go on to 4 but starts over at 1.
    EXPECT_EQ(count, 1);
    count = 0;
    const AttractView broadcast = pick_attract_view(0.5f, count);
    EXPECT_EQ(std::pair(broadcast.mode, broadcast.target), std::pair(2, 2));
    EXPECT_EQ(count, 1);
}

TEST(ReplayOptions, PadEditsTheSettings) {
    ReplayOptions panel;
    panel.open(ReplaySettings{}, false);
    EXPECT_TRUE(panel.tick(pad::kConfirm));
    EXPECT_FALSE(panel.changed) << "the button that opened the panel is ignored until released";
    panel.tick(0);

    // Mode 1 turns music on, and its music cell cannot be chosen.
    panel.settings.bgm = false;
    // Right only moves the cursor to mode 1; the confirm after it makes the choice.
    panel.tick(pad::kRight);
    panel.tick(0);
    panel.tick(pad::kConfirm);
    panel.tick(0);
    EXPECT_EQ(panel.settings.mode, 1);
    EXPECT_TRUE(panel.settings.bgm);
    EXPECT_EQ(panel.cell(ReplayOptions::kSoundRow, 0), ReplayOptions::kDisabled);
    for (int i = 0; i < 4; ++i) {
        panel.tick(pad::kDown);
        panel.tick(0);
    }
    EXPECT_EQ(panel.row, ReplayOptions::kSoundRow);
    panel.tick(pad::kRight);
    panel.tick(0);
    panel.tick(pad::kLeft);
    panel.tick(0);
    EXPECT_EQ(panel.columns[ReplayOptions::kSoundRow], 1) << "left skips the disabled cell";
    panel.tick(pad::kDown);
    EXPECT_EQ(panel.row, ReplayOptions::kSoundRow) << "no screen row for one player";
    (void)panel.take_sounds();

    // A held direction acts when pressed, at the 30th and 33rd tick of holding.
    ReplayOptions list;
    list.open(ReplaySettings{}, true);
    list.tick(0);
    std::vector<int> moved;
    for (int t = 0; t < 36; ++t) {
        const int before = list.row;
        list.tick(pad::kDown);
        if (list.row != before) {
            moved.push_back(t);
        }
    }
    // Ticks are numbered from 0 here, so the 30th is 29 and the 33rd is 32; after that the repeats
    // come every 3 ticks.
    EXPECT_EQ(moved, (std::vector<int>{0, 29, 32, 35}));
    // A tick returns false when the panel closes. Cancel acts at once although down was held until
    // the tick before.
    EXPECT_FALSE(list.tick(pad::kCancel));
    EXPECT_EQ(list.take_sounds().back(), "cancel");
}

}  // namespace
}  // namespace trov::race
