// The race screen's side of the pause: its kind, the "more options" rows and what each asks.

#include <gtest/gtest.h>

#include "app/ui/input/menu_input.h"
#include "race/screen/menus/pause_control.h"

namespace trov::race_screen {
namespace {

using Kind = race::PauseMenu::Kind;
using Result = race::PauseMenu::Result;

// Only the pressed bit is set and held keeps its default, so each call stands for a single frame
// in which that key goes down.
MenuInput press(PadButton button) {
    MenuInput input;
    input.pressed = pad_bit(button);
    return input;
}

// The cases are also about which fact wins when several are set, so an expectation that looks
// redundant usually fixes an order of checks in pause_kind.
TEST(Pause, KindByTheRun) {
    EXPECT_EQ(pause_kind({.replay_playing = true}), Kind::with_replay);
    EXPECT_EQ(pause_kind({.demo_playing = true}), Kind::with_replay);
    // The running preview outweighs the demonstration: the same demo_playing that gave with_replay
    // above now gives plain.
    EXPECT_EQ(pause_kind({.demo_playing = true, .preview_running = true}), Kind::plain);
    // Licence runs and machine tests keep their retry although has_field is set. The last case
    // shows that a field without either gives plain, even with laps at 2.
    EXPECT_EQ(pause_kind({.licence = true, .has_field = true}), Kind::with_retry);
    EXPECT_EQ(pause_kind({.from_menu = true, .mode = "go_machine_test", .has_field = true}),
              Kind::with_retry);
    EXPECT_EQ(pause_kind({.laps = 2}), Kind::with_retry);
    EXPECT_EQ(pause_kind({.laps = 0}), Kind::plain);
    EXPECT_EQ(pause_kind({.has_field = true, .laps = 2}), Kind::plain);
}

TEST(Pause, RowsOfTheList) {
    EXPECT_EQ(pause_items({}),
              (std::vector<std::string>{"Resume", "Restart", "Watch replay", "Save replay",
                                        "Camera", "Gearbox", "Exit to selection"}));
    // Index 5 holds "Gearbox" in the plain list above, so this also pins where the photo row
    // stands, not just that it exists.
    EXPECT_EQ(pause_items({.from_menu = true, .photo_allowed = true})[5], "Photo mode");
    EXPECT_EQ(pause_items({.online_race = true}).back(), "Retire (back to lobby)");
    // During a replay the gearbox row is gone, the replay's own rows come in, and the
    // replay_picture text appears in the list word for word.
    const std::vector<std::string> replay =
        pause_items({.replay_playing = true,
                     .photo_allowed = true,
                     .super_sampled_available = true,
                     .replay_picture = "Replay picture: Standard"});
    EXPECT_EQ(replay,
              (std::vector<std::string>{"Resume replay", "Restart replay", "Camera", "Photo mode",
                                        "Video export", "Replay picture: Standard", "Save replay",
                                        "Stop replay (drive)", "Exit to selection"}));
    EXPECT_EQ(pause_items({.replay_playing = true, .from_theater = true}).back(),
              "Exit to theater");
}

// One menu result maps to different commands by the run. Exit leaves a replay that came from the
// theater, but only ends a replay started elsewhere.
TEST(Pause, ResultsAndRows) {
    EXPECT_EQ(pause_result(Result::resume, {}), PauseCommand::resume);
    EXPECT_EQ(pause_result(Result::resume, {.replay_playing = true, .replay_at_end = true}),
              PauseCommand::none);
    EXPECT_EQ(pause_result(Result::exit, {.replay_playing = true, .from_theater = true}),
              PauseCommand::leave);
    EXPECT_EQ(pause_result(Result::exit, {.replay_playing = true}), PauseCommand::end_replay);
    EXPECT_EQ(pause_result(Result::exit, {.demo_playing = true}), PauseCommand::exit_to_menu);
    EXPECT_EQ(pause_result(Result::exit, {.online_race = true}), PauseCommand::leave);
    EXPECT_EQ(pause_result(Result::exit, {}), PauseCommand::pause_exit);
    EXPECT_EQ(pause_result(Result::retry, {.online_race = true}), PauseCommand::no_restart);
    EXPECT_EQ(pause_result(Result::retry, {}), PauseCommand::retry);
    // Rows are chosen by their text, so the labels tie pause_items to pause_more_choose. The
    // picture row has to be known by its beginning, as what follows the colon varies: "Standard"
    // in the list above, "Film 448p" here.
    EXPECT_EQ(pause_more_choose("Replay picture: Film 448p", {}), PauseCommand::replay_picture);
    EXPECT_EQ(pause_more_choose("Exit to menu", {}), PauseCommand::leave);
    EXPECT_EQ(pause_more_choose("Stop replay (drive)", {}), PauseCommand::stop_replay);
}

TEST(Pause, TheListWrapsAndPointsAtRows) {
    PauseList list;
    list.open();
    const PauseRun run;
    MenuInput up = press(PadButton::Up);
    EXPECT_EQ(list.update(up, run), PauseCommand::none);
    EXPECT_EQ(list.cursor, 6);  // wrapped to the last row
    // The plain run has seven rows, so the cursor at 6 is on "Exit to selection", and Cross turns
    // that into leave.
    EXPECT_EQ(list.update(press(PadButton::Cross), run), PauseCommand::leave);
    EXPECT_EQ(list.update(press(PadButton::Triangle), run), PauseCommand::resume);
    EXPECT_EQ(list.update(press(PadButton::Triangle), {.replay_playing = true}),
              PauseCommand::none);
    EXPECT_EQ(
        list.update(press(PadButton::Circle), {.replay_playing = true, .replay_at_end = true}),
        PauseCommand::none);

    // Rows start 110 units down, 16 apart, on a list 100 units left of the middle.
    EXPECT_EQ(PauseList::row_at(640, 220, 107, 7), 0);
    // 126 is 110 + 16, the start of the second row, while 107 in the line before still counts as
    // row 0 although it is three units above the first.
    EXPECT_EQ(PauseList::row_at(640, 220, 126, 7), 1);
    // The left edge is 640 / 2 - 100 = 220, so 215 misses the list, and 424 lies past its right
    // edge. Both give -1 at a height that would otherwise hit a row.
    EXPECT_EQ(PauseList::row_at(640, 215, 110, 7), -1);
    EXPECT_EQ(PauseList::row_at(640, 424, 110, 7), -1);
    // The cursor is still at 6 from the wrap, so the first call only moves it to row 1 and returns
    // no command at all. The same call again finds the row already selected and chooses "Restart".
    EXPECT_EQ(list.pointer(640, 220, 126, true, run), std::nullopt);
    EXPECT_EQ(list.cursor, 1);
    EXPECT_EQ(list.pointer(640, 220, 126, true, run), PauseCommand::restart);

    // The hint is built from independent parts: a demonstration drops the Select part,
    // photo_allowed adds the R3 part, and three spaces join them when both apply.
    EXPECT_EQ(pause_hint({}), "{Select} more options");
    EXPECT_EQ(pause_hint({.demo_playing = true, .photo_allowed = true}), "{R3} photo mode");
    EXPECT_EQ(pause_hint({.logger_run = true}), "");
    EXPECT_EQ(pause_hint({.photo_allowed = true}), "{Select} more options   {R3} photo mode");
}

}  // namespace
}  // namespace trov::race_screen
