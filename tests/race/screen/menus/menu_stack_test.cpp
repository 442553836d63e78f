// The race menus' stack: the quick menu's panels and where the pointer's taps go.

#include <gtest/gtest.h>

#include <SDL3/SDL_events.h>

#include "app/ui/input/menu_input.h"
#include "race/screen/menus/menu_stack.h"

namespace trov::race_screen {
namespace {

constexpr float kRowX = 300;  // inside the panels' bars, in a 640 by 448 frame at the origin

/// The canvas y of a panel row in that frame.
float row_y(int row) {
    return 110.0f + 34.0f * static_cast<float>(row);
}

SDL_Event button(SDL_EventType type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.button.which = 1;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

void tap(MenuStack& menus, float x, float y, bool menu_up = true) {
    menus.take_pointer_event(button(SDL_EVENT_MOUSE_BUTTON_DOWN, x, y), menu_up);
    menus.take_pointer_event(button(SDL_EVENT_MOUSE_BUTTON_UP, x, y), menu_up);
}

PanelFacts panel_facts(const MenuInput& input) {
    PanelFacts facts;
    facts.input = &input;
    facts.cameras = camera_choices({});
    return facts;
}

TEST(MenuStack, ThePanelHandsBackItsValuesAndClosesOnBack) {
    MenuStack menus;
    menus.quick.open();
    menus.quick.open_panel(QuickPanel::settings);
    MenuInput right;
    right.pressed = pad_bit(PadButton::Right);
    const PanelStep changed = menus.update_panel(panel_facts(right));
    ASSERT_TRUE(changed.options.has_value());
    EXPECT_FALSE(changed.options->automatic_gearbox);
    EXPECT_FALSE(changed.camera_changed);

    MenuInput back;
    back.pressed = pad_bit(PadButton::Circle);
    menus.update_panel(panel_facts(back));
    EXPECT_FALSE(menus.panel_open());
}

TEST(MenuStack, TapsOfOneFrameEachBuildOnTheLast) {
    MenuStack menus;
    menus.quick.open();
    menus.quick.open_panel(QuickPanel::options);
    menus.pause.note_page_drawn({0, 0, 640, 448});
    tap(menus, kRowX, row_y(0));  // the selected row: the gearbox changes
    tap(menus, kRowX, row_y(1));  // another row: only selected
    tap(menus, kRowX, row_y(1));  // now selected: the camera changes
    const MenuInput none;
    const MenuPointerStep step = menus.pointer({}, panel_facts(none), false);
    EXPECT_FALSE(step.chosen);
    ASSERT_TRUE(step.panel.options.has_value());
    EXPECT_FALSE(step.panel.options->automatic_gearbox);
    EXPECT_TRUE(step.panel.camera_changed);
    EXPECT_EQ(step.panel.options->live_camera_mode, 1);
    EXPECT_EQ(menus.quick.option_cursor(), 1);
}

TEST(MenuStack, ATapClosesTheRecordsPageAndEndsTheFrame) {
    MenuStack menus;
    menus.quick.open();
    menus.show_records();
    menus.pause.note_page_drawn({0, 0, 640, 448});
    const MenuInput none;
    tap(menus, kRowX, row_y(0), false);  // no menu up: dropped
    EXPECT_FALSE(menus.pointer({}, panel_facts(none), false).chosen);
    EXPECT_TRUE(menus.panel_open());
    tap(menus, kRowX, row_y(0));
    tap(menus, kRowX, row_y(1));
    const MenuPointerStep step = menus.pointer({}, panel_facts(none), false);
    EXPECT_TRUE(step.chosen);
    EXPECT_FALSE(menus.panel_open());
    EXPECT_FALSE(step.panel.options.has_value());  // the second tap waits for the next frame
}

}  // namespace
}  // namespace trov::race_screen
