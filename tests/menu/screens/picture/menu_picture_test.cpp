/*
 * Checks the pieces that make up the menus' picture: where the exit button goes, how an element's
 * corner colours are scaled, and when the picture is drawn again. MenuPicture keeps its last
 * drawing in a texture and calls the draw function again only after a step. While a transition
 * runs it shows the frozen texture instead. Course stills are cached by name, against the renderer
 * that made them.
 */
#include <SDL3/SDL_render.h>
#include <gmock/gmock.h>

#include "core/sdl/software_canvas.h"
#include "menu/files/element.h"
#include "menu/screens/picture/draw_modulated.h"
#include "menu/screens/picture/exit_button.h"
#include "menu/screens/picture/menu_picture.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::menu::screens {
namespace {

TEST(ExitButton, InTheBarBesideTheMenusOrOverTheirCorner) {
    struct Case {
        float width;
        float height;
        float window_left;
        UiRect rect;
    };
    // The numbers fit a 4:3 menu centred in the window, 480 wide at height 360. At 640 the side
    // bar is 80 wide, and a margin of 6 on both sides leaves 68; at 800 the width stops at 90. At
    // 520 the bar is just 20, so the button moves over the menu's corner, at 20 + 6.
    const Case cases[] = {
        {640, 360, 0, {6, 314, 68, 22}},
        {800, 360, 0, {6, 314, 90, 22}},
        {480, 360, 0, {6, 332, 74, 22}},
        {520, 360, 0, {26, 332, 74, 22}},
        // A narrow bar that the window widens holds the button after all.
        {520, 360, -50, {-44, 314, 58, 22}},
        {700, 360, -50, {6, 314, 90, 22}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(exit_button_rect(c.width, c.height, c.window_left), c.rect) << c.width;
    }
}

TEST(DrawModulated, CornerColoursOnTheConsolesScale) {
    Element element;
    const auto white = corner_colours(element, 0.5f);
    EXPECT_EQ(white[2].r, 1);
    EXPECT_EQ(white[2].a, 0.5f);

    element.colors = {{{128, 128, 128, 128}, {255, 255, 255, 255}, {64, 0, 0, 128}, {0, 0, 0, 64}}};
    const auto colours = corner_colours(element, 1);
    // Top left is the element's fourth corner, bottom left its first.
    EXPECT_EQ(colours[0].a, 0.5f);
    // This is the third corner: 128 stands for full strength, so 64 gives 0.5.
    EXPECT_EQ(colours[1].r, 0.5f);
    EXPECT_EQ(colours[2].r, 1);
    EXPECT_EQ(colours[2].a, 1);
    // The second corner's 255 would be nearly 2 on that scale and is limited to 1.
    EXPECT_EQ(colours[3].g, 1);
}

TEST(MenuPicture, RedrawsOnlyAfterStepsAndFreezesUnderTheTransition) {
    sdl::SoftwareCanvas screen(64, 64);
    ASSERT_TRUE(screen.renderer());
    MenuPicture picture;
    int draws = 0;
    int drawn = 0;
    const auto draw = [&] { ++draws; };
    const auto after = [&] { ++drawn; };

    picture.draw_frame(screen.renderer(), {}, {0, 0}, draw, after);
    EXPECT_EQ(draws, 1);
    ASSERT_TRUE(picture.picture());
    picture.draw_frame(screen.renderer(), {}, {0, 0}, draw, after);
    EXPECT_EQ(draws, 1);
    // With no step since the last frame, neither function is called again.
    EXPECT_EQ(drawn, 1);

    picture.start_transition(menu::flow::TransitionType::dim);
    picture.stepped();
    picture.stepped();
    picture.draw_frame(screen.renderer(), {5, false}, {0, 0}, draw, after);
    // The steps do not cause a redraw here, because the transition keeps the old picture; the
    // second function still runs.
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(picture.transition().frames, 2);
    EXPECT_FALSE(picture.transition().cover);
    picture.stepped();
    picture.draw_frame(screen.renderer(), {1, false}, {0, 0}, draw, after);
    EXPECT_TRUE(picture.transition().cover);
    EXPECT_EQ(drawn, 3);

    picture.stepped();
    // Once the picture has been covered, the next step and frame finish the transition and draw
    // anew.
    picture.draw_frame(screen.renderer(), {}, {0, 0}, draw, after);
    EXPECT_EQ(draws, 2);
    EXPECT_FALSE(picture.transition().active);
    // The drawing into the texture must leave the renderer aimed at the window again, or later
    // drawing would miss the screen.
    EXPECT_EQ(SDL_GetRenderTarget(screen.renderer()), nullptr);
}

TEST(MenuPicture, CourseStillsAreDecodedOnceAndAMissingOneIsRemembered) {
    sdl::SoftwareCanvas screen(64, 64);
    ASSERT_TRUE(screen.renderer());
    MenuPicture picture;
    SDL_Texture* still = picture.course_still(screen.renderer(), &test::sample_vfs(), "crestpark");
    ASSERT_TRUE(still);
    float w = 0;
    float h = 0;
    ASSERT_TRUE(SDL_GetTextureSize(still, &w, &h));
    EXPECT_GT(w, 16);
    EXPECT_GT(h, 16);
    // The same pointer comes back, so the still was not decoded into a second texture.
    EXPECT_EQ(picture.course_still(screen.renderer(), &test::sample_vfs(), "crestpark"), still);
    EXPECT_EQ(picture.course_still(screen.renderer(), &test::sample_vfs(), "nowhere"), nullptr);
    picture.release();
}

TEST(MenuPicture, AMovieThatIsNotThereIsNotPlayed) {
    MenuPicture picture;
    picture.start_movie(nullptr, "stream/menu.pss");
    EXPECT_EQ(picture.movie_path(), "");
}

}  // namespace
}  // namespace trov::menu::screens
