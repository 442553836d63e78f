// The pause stack: which menu of it a frame reaches, what it hands back, and the song skips.

#include <gtest/gtest.h>

#include "app/ui/input/menu_input.h"
#include "race/screen/menus/pause_stack.h"

namespace trov::race_screen {
namespace {

// The facts keep a pointer to the input, not a copy, so the input must outlive them. Tests
// therefore hold each input in a named variable.
PauseFacts facts_with(const MenuInput& input, PauseRun run = {}) {
    PauseFacts facts;
    facts.input = &input;
    facts.run = std::move(run);
    return facts;
}

MenuInput press(PadButton button) {
    MenuInput input;
    input.pressed = pad_bit(button);
    input.held = pad_bit(button);
    return input;
}

// The stack carries state between the two updates: the first frame only opens the list and asks
// for nothing, and Circle in the second is then answered by the list.
TEST(PauseStack, SelectOpensTheListWhichThenTakesTheFrames) {
    PauseStack stack;
    const MenuInput select = press(PadButton::Select);
    EXPECT_EQ(stack.update(facts_with(select), 1.0 / 60).command, PauseCommand::none);
    ASSERT_TRUE(stack.more_options.is_open());
    const MenuInput circle = press(PadButton::Circle);
    EXPECT_EQ(stack.update(facts_with(circle), 1.0 / 60).command, PauseCommand::resume);
}

TEST(PauseStack, NoListOverADemonstrationOrATheaterPreview) {
    const MenuInput select = press(PadButton::Select);
    // Each run gets a new stack, so a list opened in one pass could not affect the next.
    for (const PauseRun& run : {PauseRun{.demo_playing = true}, PauseRun{.from_theater = true}}) {
        PauseStack stack;
        stack.update(facts_with(select, run), 1.0 / 60);
        EXPECT_FALSE(stack.more_options.is_open());
    }
}

// song_shown is off unless a test sets it. The same stack ignores R1 without it, then answers L1
// with -1, a step back, once it is set.
TEST(PauseStack, SongSkipsOnlyWhileTheSongShows) {
    const MenuInput r1 = press(PadButton::R1);
    const MenuInput l1 = press(PadButton::L1);
    PauseStack stack;
    EXPECT_EQ(stack.update(facts_with(r1), 1.0 / 60).song_step, 0);
    PauseFacts shown = facts_with(l1);
    shown.song_shown = true;
    EXPECT_EQ(stack.update(shown, 1.0 / 60).song_step, -1);
}

}  // namespace
}  // namespace trov::race_screen
