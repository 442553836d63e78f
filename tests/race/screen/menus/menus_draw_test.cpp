// The race screen's own 2D menus drawn on a software canvas: the selection page, the pause list
// and the now-playing box.

#include <gtest/gtest.h>

#include <SDL3/SDL_events.h>

#include "app/ui/input/menu_input.h"
#include "race/screen/menus/pause_control.h"
#include "race/screen/menus/select_page.h"
#include "race/screen/menus/song_box.h"
#include "tests/app/ui/canvas.h"

namespace trov::race_screen {
namespace {

TEST(MenusDraw, TheSelectionPageMarksTheChosenRowsAndRegistersThem) {
    test::Canvas canvas;
    SelectPage page;
    const SelectList courses{3, [](std::int32_t i) { return "course " + std::to_string(i); }};
    const SelectList cars{2, [](std::int32_t i) { return "car " + std::to_string(i); }};
    page.render(canvas.ui(), courses, cars, 1, 0, true);
    // The active list's bar under its second row, the inactive one's under the first car.
    EXPECT_EQ(canvas.at(100, 34 + 12 + 6), (Color{52, 58, 82, 255}));
    EXPECT_EQ(canvas.at(400, 34 + 6), (Color{40, 44, 54, 255}));
    // The car list's rows begin at x 258, where the VR pointer picks them.
    std::int32_t course = 1;
    std::int32_t car = 0;
    for (const float x : {257.5f, 258.5f}) {
        const float y = 34 + 12 + 6;
        page.take_pointer_event(
            {.motion = {.type = SDL_EVENT_MOUSE_MOTION, .which = kXrMouseId, .x = x, .y = y}});
        page.update(MenuInput{}, 3, 2, course, car);
        EXPECT_EQ(car, x < 258 ? 0 : 1) << x;
        EXPECT_EQ(course, 1) << x;
    }
}

TEST(MenusDraw, ThePauseListAndTheSongBox) {
    test::Canvas canvas;
    PauseList list;
    list.open();
    list.cursor = 1;
    list.draw(canvas.ui(), {}, "Chase", true);
    EXPECT_EQ(canvas.at(320, 110 + 16 + 4).b, 82);  // the cursor's bar

    test::Canvas box_canvas;
    const std::optional<UiRect> box = draw_song(box_canvas.ui(), {"A song", "Someone"}, true, 0);
    ASSERT_TRUE(box);
    EXPECT_GE(box->w, 300);
    EXPECT_FLOAT_EQ(box->h, 32);
    EXPECT_FLOAT_EQ(box->x, std::floor((640 - box->w) / 2));
    EXPECT_FALSE(draw_song(box_canvas.ui(), {"A song", ""}, false, 0));
}

}  // namespace
}  // namespace trov::race_screen
