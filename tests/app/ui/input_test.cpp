/*
 * Feeds raw SDL events and pad states to the three input helpers of the menus and checks what they
 * make of them. PointerInput turns mouse and finger events into a list of actions, XrList follows
 * a pointer of its own over rows, and MenuInput turns a held pad into timed steps. All three carry
 * state from one call to the next, so the order of events within a test is part of what it checks.
 */
#include <SDL3/SDL_events.h>
#include <gmock/gmock.h>

#include "app/ui/input/menu_input.h"
#include "app/ui/input/pointer_input.h"
#include "app/ui/input/xr_list.h"

namespace trov {
namespace {

using testing::ElementsAre;
using Action = PointerInput::Action;

SDL_Event button(bool down, float x, float y, SDL_MouseID mouse = 0, Uint8 which = 1) {
    const auto type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
    return {.button = {.type = type, .which = mouse, .button = which, .x = x, .y = y}};
}

SDL_Event motion(float x, float y, SDL_MouseID mouse = 0) {
    return {.motion = {.type = SDL_EVENT_MOUSE_MOTION, .which = mouse, .x = x, .y = y}};
}

SDL_Event finger(SDL_EventType type, SDL_FingerID id, float x) {
    return {.tfinger = {.type = type, .touchID = 1, .fingerID = id, .x = x}};
}

std::vector<Action::Kind> kinds_after(PointerInput& input, const std::vector<SDL_Event>& events) {
    // Starts a fresh list of actions, while presses and the hover position carry over from earlier
    // calls.
    input.actions.clear();
    for (const SDL_Event& event : events) {
        input.event(event);
    }
    std::vector<Action::Kind> kinds;
    for (const Action& action : input.actions) {
        kinds.push_back(action.kind);
    }
    return kinds;
}

TEST(PointerInput, TellsTapsFromDragsAndKeepsOnlyTheLatestMove) {
    PointerInput input;
    // Two moves in a row leave one hover. The pointer then travels exactly 6 units while pressed,
    // which still makes a tap.
    EXPECT_THAT(kinds_after(input, {motion(1, 1), motion(0, 0), button(true, 0, 0), motion(6, 0),
                                    button(false, 6, 0)}),
                ElementsAre(Action::Kind::hover, Action::Kind::tap));
    // From 2 to 8.01 is just over 6 units, so this is a drag. Its two moves merge into one action
    // that keeps the start and the latest position.
    EXPECT_THAT(kinds_after(input, {button(true, 2, 0), motion(8.01f, 0), motion(30, 0),
                                    button(false, 30, 0), button(true, 0, 0, 0, SDL_BUTTON_RIGHT)}),
                ElementsAre(Action::Kind::drag, Action::Kind::drag_end, Action::Kind::back));
    EXPECT_EQ(input.actions[0].x, 30);
    EXPECT_EQ(input.actions[0].start_x, 2);
    EXPECT_TRUE(hovering(input, {30, 0, 5, 5}));

    input.event(
        {.wheel = {.type = SDL_EVENT_MOUSE_WHEEL, .y = 1, .direction = SDL_MOUSEWHEEL_FLIPPED}});
    // A flipped wheel reports the opposite sign, so it is turned back.
    EXPECT_EQ(input.actions.back().amount, -1);
}

TEST(PointerInput, FollowsOneFingerAndIgnoresTheMouseMadeFromIt) {
    PointerInput input;
    input.hover_valid = true;
    EXPECT_THAT(
        kinds_after(input,
                    {button(true, 5, 0, SDL_TOUCH_MOUSEID), finger(SDL_EVENT_FINGER_DOWN, 1, 5),
                     finger(SDL_EVENT_FINGER_DOWN, 2, 50), finger(SDL_EVENT_FINGER_MOTION, 2, 90),
                     finger(SDL_EVENT_FINGER_UP, 2, 90), finger(SDL_EVENT_FINGER_UP, 1, 7)}),
        ElementsAre(Action::Kind::tap));
    EXPECT_EQ(input.actions[0].x, 7);
    EXPECT_TRUE(input.actions[0].touch);
    EXPECT_FALSE(input.hover_valid);
}

TEST(XrList, ClicksOnlyTheRowThatWasPressedAndHoldsItsList) {
    XrList list{.rows = {{.list = 2, .first = 10, .count = 3, .x1 = 100, .row_height = 10}}};
    list.event(motion(5, 15));
    // A plain mouse does not count here, only the XR pointer does. Its y of 15 falls in the second
    // row of 10 units, and 10 + 1 is row 11.
    EXPECT_EQ(list.hover, XrList::Hit{});
    list.event(motion(5, 15, kXrMouseId));
    EXPECT_EQ(list.hover, (XrList::Hit{2, 11}));
    list.event(button(true, 5, 15, kXrMouseId));
    // Pressed on row 11 and let go on row 12, so nothing is clicked. The next pair stays within
    // row 12, from 25 to 29.
    list.event(button(false, 5, 25, kXrMouseId));
    EXPECT_EQ(list.clicked, XrList::Hit{});
    list.event(button(true, 5, 25, kXrMouseId));
    list.event(button(false, 5, 29, kXrMouseId));
    EXPECT_EQ(list.held(list.clicked), (XrList::Hit{2, 12}));
    // The clicked list keeps its first row, 10, while the selection is on the row that was
    // clicked. Moving to row 13 ends the hold and gives the caller's 99, and coming back to 12
    // does not restore it.
    EXPECT_EQ(list.first(2, 12, 3, 99), 10);
    EXPECT_EQ(list.first(2, 13, 3, 99), 99);
    EXPECT_EQ(list.first(2, 12, 3, 99), 99);
}

TEST(MenuInput, RepeatsAHeldDirectionAfterADelay) {
    MenuInput input;
    std::vector<int> moves;
    for (int frame = 0; frame < 37; ++frame) {
        // The first two axes are both 78 away from the centre of 128, and the tie goes to the
        // vertical one.
        input.update({.axes = {50, 206, 128, 128}}, 1.0 / 60);
        ASSERT_EQ(input.horizontal(), 0);
        if (input.vertical() == 1) {
            moves.push_back(frame);
        }
    }
    // One step at once, the next after 26 frames or about 0.43 seconds, then one every 5 frames.
    EXPECT_THAT(moves, ElementsAre(0, 26, 31, 36));
}

TEST(MenuInput, ASwallowedButtonMustBeReleasedFirst) {
    const PadState cross{.buttons = pad_bit(PadButton::Cross)};
    MenuInput input;
    input.swallow_press();
    // The button held through the swallow stays silent until an update without it; the press after
    // that counts.
    for (const PadState& pad : {cross, cross, PadState{}}) {
        input.update(pad, 0);
        EXPECT_EQ(input.pressed, 0);
    }
    input.update(cross, 0);
    EXPECT_TRUE(input.was_pressed(PadButton::Cross));
}

}  // namespace
}  // namespace trov
