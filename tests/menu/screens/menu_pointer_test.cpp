/*
 * Feeds hand-made SDL mouse events to a MenuPointer and checks the gestures that it gathers from
 * them. Events pile up through on_event() until take() hands over one frame's taps, drags, wheel
 * turns, hover point and back request, and starts afresh. The mouse id in an event tells a desktop
 * mouse, a finger and the VR pointer apart, and decides which gestures may come of it.
 */
#include <SDL3/SDL_events.h>
#include <gmock/gmock.h>

#include "app/ui/input/xr_list.h"
#include "menu/screens/menu_pointer.h"

namespace trov::menu::screens {
namespace {

constexpr SDL_MouseID kMouse = 1;

SDL_Event button(SDL_EventType type, std::uint8_t which_button, float x, float y,
                 SDL_MouseID mouse = kMouse) {
    // Zeroing the event leaves button.down false even for a press, so the event type alone tells a
    // press from a release.
    SDL_Event event{};
    event.type = type;
    event.button.which = mouse;
    event.button.button = which_button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The state holds the buttons that are down during the move: 0 makes it a hover, the left mask a
// possible drag.
SDL_Event motion(float x, float y, SDL_MouseButtonFlags state, SDL_MouseID mouse = kMouse) {
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_MOTION;
    event.motion.which = mouse;
    event.motion.state = state;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event wheel(float x, float y, float amount) {
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_WHEEL;
    event.wheel.which = kMouse;
    event.wheel.y = amount;
    event.wheel.mouse_x = x;
    event.wheel.mouse_y = y;
    return event;
}

// The move to the end point comes before the release, since the distance covered while the button
// is down is what separates a tap from a drag.
void press_and_release(MenuPointer& pointer, SDL_FPoint down, SDL_FPoint up,
                       SDL_MouseID mouse = kMouse) {
    pointer.on_event(button(SDL_EVENT_MOUSE_BUTTON_DOWN, SDL_BUTTON_LEFT, down.x, down.y, mouse));
    pointer.on_event(motion(up.x, up.y, SDL_BUTTON_LMASK, mouse));
    pointer.on_event(button(SDL_EVENT_MOUSE_BUTTON_UP, SDL_BUTTON_LEFT, up.x, up.y, mouse));
}

TEST(MenuPointer, ShortPressesTapWhereTheyWentDownLongOnesDrag) {
    MenuPointer pointer;
    // Moving 8 along both axes is still a tap, and it is reported at the point of the press, not
    // at (108, 108).
    press_and_release(pointer, {100, 100}, {108, 108});
    PointerFrame frame = pointer.take();
    ASSERT_EQ(frame.taps.size(), 1u);
    EXPECT_EQ(frame.taps[0].x, 100);
    EXPECT_EQ(frame.taps[0].y, 100);
    EXPECT_TRUE(frame.drags.empty());

    pointer.on_event(button(SDL_EVENT_MOUSE_BUTTON_DOWN, SDL_BUTTON_LEFT, 100, 100));
    EXPECT_TRUE(pointer.pressed_at().has_value());
    pointer.on_event(motion(100, 130, SDL_BUTTON_LMASK));
    pointer.on_event(motion(100, 150, SDL_BUTTON_LMASK));
    // The release is back at the starting point, yet no tap results: once a press has become a
    // drag it stays one. The release adds no drag piece of its own either.
    pointer.on_event(button(SDL_EVENT_MOUSE_BUTTON_UP, SDL_BUTTON_LEFT, 100, 100));
    EXPECT_FALSE(pointer.pressed_at().has_value());
    frame = pointer.take();
    EXPECT_TRUE(frame.taps.empty());
    ASSERT_EQ(frame.drags.size(), 2u);
    // Each piece starts where the last one ended, 100 to 130 and then 130 to 150, so a list can
    // scroll by the sum of the pieces.
    EXPECT_EQ(frame.drags[0].from.y, 100);
    EXPECT_EQ(frame.drags[0].to.y, 130);
    EXPECT_EQ(frame.drags[1].from.y, 130);
    EXPECT_EQ(frame.drags[1].to.y, 150);

    EXPECT_TRUE(pointer.take().drags.empty());
}

TEST(MenuPointer, HoverWheelAndBack) {
    MenuPointer pointer;
    pointer.on_event(motion(10, 20, 0));
    pointer.on_event(motion(30, 40, 0));
    pointer.on_event(wheel(5, 6, 1));
    // A wheel event with no vertical amount leaves no entry.
    pointer.on_event(wheel(5, 6, 0));
    pointer.on_event(button(SDL_EVENT_MOUSE_BUTTON_UP, SDL_BUTTON_RIGHT, 0, 0));
    const PointerFrame frame = pointer.take();
    ASSERT_TRUE(frame.hover.has_value());
    EXPECT_EQ(frame.hover->x, 30);
    ASSERT_EQ(frame.wheel.size(), 1u);
    // One notch becomes 72 units with the sign turned round, so a positive SDL amount gives a
    // negative one here.
    EXPECT_EQ(frame.wheel[0].amount, -72);
    EXPECT_EQ(frame.wheel[0].at.x, 5);
    EXPECT_TRUE(frame.back);
    EXPECT_FALSE(pointer.take().back);
}

TEST(MenuPointer, FingersNeitherHoverNorGoBack) {
    MenuPointer pointer;
    pointer.on_event(motion(10, 20, 0, SDL_TOUCH_MOUSEID));
    pointer.on_event(button(SDL_EVENT_MOUSE_BUTTON_UP, SDL_BUTTON_RIGHT, 0, 0, SDL_TOUCH_MOUSEID));
    press_and_release(pointer, {50, 50}, {52, 52}, SDL_TOUCH_MOUSEID);
    const PointerFrame frame = pointer.take();
    EXPECT_FALSE(frame.hover.has_value());
    EXPECT_FALSE(frame.back);
    EXPECT_EQ(frame.taps.size(), 1u);
}

TEST(MenuPointer, TheVrOnlyPointerIgnoresTheDesktopMouse) {
    MenuPointer pointer(MenuPointer::Source::vr_only);
    pointer.on_event(motion(10, 20, 0));
    press_and_release(pointer, {50, 50}, {52, 52});
    pointer.on_event(wheel(5, 6, 1));
    PointerFrame frame = pointer.take();
    EXPECT_FALSE(frame.hover.has_value());
    EXPECT_TRUE(frame.taps.empty());
    EXPECT_TRUE(frame.wheel.empty());

    pointer.on_event(motion(10, 20, 0, kXrMouseId));
    press_and_release(pointer, {50, 50}, {52, 52}, kXrMouseId);
    // The move of 30 along both axes is too long for a tap, and the VR pointer reports no drags,
    // so this press leaves nothing behind.
    press_and_release(pointer, {50, 50}, {80, 80}, kXrMouseId);
    frame = pointer.take();
    EXPECT_TRUE(frame.hover.has_value());
    EXPECT_EQ(frame.taps.size(), 1u);
    EXPECT_TRUE(frame.drags.empty());
}

}  // namespace
}  // namespace trov::menu::screens
