/*
 * Checks the carousel's motion by stepping `animate` frame by frame: the icon strip, the slide
 * between entries, the movie request and the fading for the car steps. The hidden layer supplies
 * the boxes of the strip and its icons and is passed to each call, while the carousel keeps the
 * positions that the steps ease towards their targets.
 */
#include <gmock/gmock.h>

#include "menu/files/pmb_file.h"
#include "menu/flow/arcade/carousel.h"
#include "sample/menu/layout.h"

namespace trov::menu::flow {
namespace {

/// Twelve course icons 40 wide on a strip 200 wide.
Layer twelve_courses(Carousel& carousel) {
    // The names must match: entry "c3" has its icon in the element "c3_mini".
    Layer hidden{std::string(kHiddenLayer)};
    hidden.elements.push_back(sample::blank("mini_courses", {220, 50, 200, 40}));
    carousel.page = "ar/select_course";
    for (int i = 0; i < 12; ++i) {
        const std::string name = "c" + std::to_string(i);
        hidden.elements.push_back(sample::blank(name + "_mini", {0, 0, 40, 30}));
        carousel.entries.push_back(name);
    }
    return hidden;
}

TEST(Carousel, StripScrollsToKeepTheChoiceInItsWindow) {
    Carousel carousel;
    const Layer hidden = twelve_courses(carousel);
    Box window;
    ASSERT_TRUE(carousel.strip_window(&hidden, window));
    // Only x and width come from the strip's element; the window spans the height from 0 to 448.
    EXPECT_EQ(window, (Box{220, 0, 200, 448}));
    for (int i = 0; i < 100; ++i) {
        carousel.animate(0, -1, &hidden, 0);
    }
    EXPECT_NEAR(carousel.strip_scroll, 220, 0.01);
    EXPECT_EQ(carousel.icon_at(225, 70, &hidden), 0);
    EXPECT_EQ(carousel.icon_at(150, 70, &hidden), -1);
    carousel.move_to(11);
    for (int i = 0; i < 100; ++i) {
        carousel.animate(0, -1, &hidden, 0);
    }
    // Icons stand 44 apart, 40 wide with a gap of 4, so twelve take 12 * 44 - 4 = 524. The last
    // one ends at the window's right edge, 220 + 200 = 420, when the scroll rests at -104.
    EXPECT_NEAR(carousel.strip_scroll + 12 * 44 - 4, 420, 0.01);
}

TEST(Carousel, MovesSlideWithoutACrossBarNowhereAndRequestOneMovie) {
    Carousel carousel;
    const Layer hidden = twelve_courses(carousel);
    carousel.move_to(1);
    EXPECT_FALSE(carousel.animate(1, -1, &hidden, 0));
    EXPECT_EQ(carousel.leaving.size(), 1u);
    EXPECT_EQ(carousel.leaving.front().name, "c0");
    EXPECT_EQ(carousel.entry_x, 0);
    std::vector<std::string> movies;
    for (int frame = 0; frame < 20; ++frame) {
        // The second move comes after three resting steps, too few for c1's movie, and starts the
        // wait afresh. Frames 4 to 8 are five resting steps, and c2's movie is asked for on the
        // fifth.
        if (frame == 3) {
            carousel.move_to(2);
            carousel.animate(1, -1, &hidden, 0);
            continue;
        }
        if (std::optional<std::string> movie = carousel.animate(0, -1, &hidden, 0)) {
            movies.push_back(*movie + "@" + std::to_string(frame));
        }
    }
    EXPECT_THAT(movies, ::testing::ElementsAre("stream/c2_full.pss@8"));
    EXPECT_TRUE(carousel.leaving.empty());
}

TEST(Carousel, SpringAndCarStepsEaseAsTheyShould) {
    Carousel carousel;
    Layer hidden = twelve_courses(carousel);
    carousel.has_cross_bar = true;
    carousel.animate(1, -1, &hidden, 0);
    EXPECT_EQ(carousel.slide_target, -680);
    // One step of a spring of stiffness 600 and damping 30 at 60 steps a second.
    EXPECT_FLOAT_EQ(carousel.slide_speed, -680 * 10 * 0.5f);
    // The spring adds -680 * 600 / 60 = -6800 to the speed, and damping keeps 1 - 30 / 60 = 0.5 of
    // it, -3400. The position then moves by this new speed, about -56.7.
    EXPECT_FLOAT_EQ(carousel.slide, -680 * 10 * 0.5f / 60);
    carousel.show_car_step(2);
    for (int i = 0; i < 40; ++i) {
        carousel.animate(0, -1, &hidden, 3);
    }
    EXPECT_EQ(carousel.blur, 2);
    EXPECT_EQ(carousel.strip_alpha, 0);
    EXPECT_NEAR(carousel.colour_scroll, 3, 0.01);
    // The same point hits icon 0 while the strip shows; once faded out, the strip no longer
    // answers.
    EXPECT_EQ(carousel.icon_at(225, 70, &hidden), -1);
}

}  // namespace
}  // namespace trov::menu::flow
