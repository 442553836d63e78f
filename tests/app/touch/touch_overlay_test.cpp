/*
 * Drives the on-screen controls and their editor with made-up SDL events. The overlay is asked
 * whether it takes an event, given the screen's own buttons that go before it; the editor is fed
 * through the fixture, which draws a frame before each event and catches the saved layout in
 * `stored`. Positions are canvas units, and may lie outside the 640 by 360 canvas where the window
 * is wider.
 */
#include "app/touch/touch_overlay.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include "app/touch/touch_editor.h"
#include "app/ui/ui.h"
#include "core/documents/ini.h"

namespace trov {
namespace {

SDL_Event finger(SDL_EventType type, Vec2 at, int id = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchID = 1;
    event.tfinger.fingerID = id;
    event.tfinger.x = at.x;
    event.tfinger.y = at.y;
    return event;
}

SDL_Event mouse(SDL_EventType type, Vec2 at, SDL_MouseID which) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = at.x;
    event.button.y = at.y;
    return event;
}

TEST(TouchOverlay, TakesTouchesOnItsControlsAndGivesWayToOtherDevices) {
    constexpr Vec2 kOnCross{572, 326};
    TouchOverlay overlay;
    overlay.controls.set_layout(TouchLayout::menu);
    const UiRect screen_button[] = {{560, 320, 40, 20}};
    // The screen's button spans 560 to 600 and 320 to 340, so it covers kOnCross and the touch is
    // left to it. Without that button the same touch belongs to the overlay.
    EXPECT_FALSE(overlay.event(finger(SDL_EVENT_FINGER_DOWN, kOnCross), screen_button));
    EXPECT_TRUE(overlay.event(finger(SDL_EVENT_FINGER_DOWN, kOnCross), {}));
    for (const SDL_EventType type : {SDL_EVENT_MOUSE_BUTTON_DOWN, SDL_EVENT_MOUSE_BUTTON_UP}) {
        // The mouse events SDL makes from a touch are taken along with it, or the screen below
        // would get a click as well. A real mouse at the same point passes through.
        EXPECT_TRUE(overlay.event(mouse(type, kOnCross, SDL_TOUCH_MOUSEID), {}));
        EXPECT_FALSE(overlay.event(mouse(type, kOnCross, 1), {}));
    }

    SDL_Event key{};
    key.type = SDL_EVENT_KEY_DOWN;
    // Volume keys sit on the touch device itself, so they leave the controls up; a letter key
    // hides them.
    key.key.scancode = SDL_SCANCODE_VOLUMEUP;
    overlay.event(key, {});
    EXPECT_TRUE(overlay.controls.visible());
    key.key.scancode = SDL_SCANCODE_A;
    overlay.event(key, {});
    EXPECT_FALSE(overlay.controls.visible());
}

/// A window wider than the canvas, drawn in software.
class TouchWindow : public testing::Test {
protected:
    void SetUp() override {
        // The hint has to be set before SDL_Init, which picks the driver; the dummy one needs no
        // display.
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        renderer = SDL_CreateRenderer(SDL_CreateWindow("", 1560, 720, 0), "software");
        ASSERT_TRUE(renderer) << SDL_GetError();
        // 360 units on 720 pixels make 2 pixels to the unit. The canvas takes 1280 of the 1560
        // pixels, leaving bars of 140 pixels, or 70 units, so the window runs from x = -70 to 710
        // and kGas lies in the right bar.
        SDL_SetRenderLogicalPresentation(renderer, 640, 360, SDL_LOGICAL_PRESENTATION_LETTERBOX);
        ui = std::make_unique<Ui>(renderer);
    }

    void TearDown() override {
        // The Ui draws with the renderer, so it goes first. No handle to the window is kept;
        // SDL_Quit destroys it.
        ui.reset();
        SDL_DestroyRenderer(renderer);
        SDL_Quit();
    }

    /// Sends an event to the editor and draws a frame.
    void send(SDL_EventType type, Vec2 at, int id = 1) {
        editor.render(*ui, overlay);
        editor.event(finger(type, at, id));
    }

    void drag(Vec2 from, Vec2 to) {
        send(SDL_EVENT_FINGER_DOWN, from);
        send(SDL_EVENT_FINGER_MOTION, to);
        send(SDL_EVENT_FINGER_UP, to);
    }

    // Empty as long as the editor has saved no placement for this control.
    std::string gas() const { return stored.placement("drive.gas").to_string(); }

    static constexpr Vec2 kGas{665, 280};
    static constexpr Vec2 kPanel{148, 139};

    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Ui> ui;
    TouchOverlay overlay;
    TouchConfig stored;
    TouchEditor editor{{}, [this](const TouchConfig& config) { stored = config; }};
};

TEST_F(TouchWindow, ControlsReachIntoTheBarsAndKeepClearOfANotch) {
    overlay.load(IniDocument::parse("[touch]\nmode=on"));
    overlay.controls.set_layout(TouchLayout::menu);
    overlay.safe_window = {60, 0, 1500, 720};
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    overlay.render(*ui);
    // The notch takes 60 pixels, or 30 units, off the left bar: the safe area starts at -70 + 30 =
    // -40, and the pad stands 4 units in from there.
    EXPECT_EQ(overlay.controls.group_bounds("menu.dpad"), (UiRect{-36, 238, 108, 108}));

    // With the logical size off, pixels are read in window coordinates. Pixel (76, 584) is unit
    // (-32, 292), at the left end of the pad and halfway down it.
    SDL_SetRenderLogicalPresentation(renderer, 0, 0, SDL_LOGICAL_PRESENTATION_DISABLED);
    SDL_Surface* pixels = SDL_RenderReadPixels(renderer, nullptr);
    Uint8 red = 0;
    SDL_ReadSurfacePixel(pixels, 76, 584, &red, nullptr, nullptr, nullptr);
    SDL_DestroySurface(pixels);
    // A shade of 14 at alpha 70 over white: 255 - 241 * 70 / 255 = 189.
    EXPECT_NEAR(red, 255 - (255 - 14) * 70 / 255, 2);
}

TEST_F(TouchWindow, DraggingMovesAControlAndSnapsToTheMiddle) {
    drag(kGas, kGas + Vec2{5, 0});
    // A finger that slips 5 units is still a tap and moves nothing.
    EXPECT_EQ(gas(), "");
    drag(kGas, {656, 270});
    EXPECT_EQ(gas(), "right 40 bottom 76");
    drag({656, 270}, {324, 290});
    // 20 units further down turn bottom 76 into 56. Sideways the control settles on exactly the
    // middle, though the finger stops at 324 and not at 320.
    EXPECT_EQ(gas(), "center 0 bottom 56");
}

TEST_F(TouchWindow, PinchingResizesTheSelection) {
    send(SDL_EVENT_FINGER_DOWN, kGas);
    send(SDL_EVENT_FINGER_DOWN, kGas - Vec2{40, 0}, 2);
    send(SDL_EVENT_FINGER_MOTION, kGas - Vec2{61, 0}, 2);
    // Lifted at {0, 0}, which does not count as a move: the size still comes from the last motion.
    // The gap went from 40 to 61 units, 1.525 times as wide, and is saved as 1.55 when the last
    // finger leaves.
    send(SDL_EVENT_FINGER_UP, {}, 2);
    EXPECT_EQ(gas(), "");
    send(SDL_EVENT_FINGER_UP, kGas);
    EXPECT_EQ(gas(), "size 1.55");
}

TEST_F(TouchWindow, PanelButtonsActWhenReleasedOnThemselves) {
    const Vec2 hide = kPanel + Vec2{259, 60};
    const Vec2 done = kPanel + Vec2{310, 20};
    drag(kGas, kGas);
    // Pressed on one button and let go on another, so neither acts.
    drag(hide, done);
    EXPECT_EQ(gas(), "");
    drag(hide, hide);
    EXPECT_EQ(gas(), "hidden");
    drag(hide, hide);
    // Showing the control again drops its entry altogether, so no empty placement is left in the
    // config.
    EXPECT_TRUE(stored.placements.empty());
    EXPECT_FALSE(editor.done());
    drag(done, done);
    EXPECT_TRUE(editor.done());
}

}  // namespace
}  // namespace trov
