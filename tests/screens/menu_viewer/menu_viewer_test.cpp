/*
 * Covers the moving about in the menu viewer: stepping through an image set, choosing which images
 * the grid shows, and paging, focusing and flipping layers in a layout. The image functions are
 * plain arithmetic on numbers, while the layout tests open a real menu file from the sample disc
 * and feed it one press at a time.
 */
#include <gmock/gmock.h>

#include "app/ui/input/menu_input.h"
#include "screens/menu_viewer/image_set_view.h"
#include "screens/menu_viewer/layout_view.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/menu_presses.h"

namespace trov::test {
namespace {

TEST(ImageSetSteps, GoRoundTheSetAndNeverBelowZero) {
    struct Case {
        int image, count, across, down, expected;
    };
    const Case cases[] = {
        {9, 10, 1, 0, 0},  // right from the last
        {5, 10, 0, 1, 3},  // down: 5 + 8 wraps to 3
        {1, 5, 0, -1, 3},  // up in a set smaller than a row
        {0, 3, -1, 0, 2},  // left from the first
        {0, 0, 1, 1, 0},   // an empty set does not move
        {4, 0, 0, -1, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(step_image(c.image, c.count, c.across, c.down), c.expected)
            << c.image << " of " << c.count;
    }
}

TEST(ImageSetGrid, KeepsTheSelectionNearTheMiddleWithoutRunningPastTheEnd) {
    // With rows of eight, image 40 is in row 5 and the grid starts two rows higher, at 3 * 8 = 24.
    // For image 99 it stops at 72, where four rows reach the end.
    EXPECT_EQ(image_grid_first(100, 40), 24);
    EXPECT_EQ(image_grid_first(100, 99), 72);
    EXPECT_EQ(image_grid_first(20, 19), 0);
    EXPECT_EQ(image_grid_first(0, 0), 0);
}

MenuInput press(PadButton button) {
    return test::pressing(pad_bit(button));
}

class Layout : public testing::Test {
protected:
    Layout() { view.open(sample_vfs(), "menu/US/option1.pmb", renderer); }
    // The view is closed while the renderer still exists, as members are destroyed only after this
    // body.
    ~Layout() override { view.close(renderer); }

    menu::MenuRenderer renderer{nullptr};
    LayoutView view;
};

TEST_F(Layout, PagesByNameOrNumberAreKeptInRange) {
    view.go_to("999");
    view.limit();
    EXPECT_EQ(view.page, view.page_count() - 1);
    // A name that is no number is looked up among the pages. A number too high is clamped, whereas
    // Left on the first page wraps to the last.
    view.go_to("option");
    view.limit();
    EXPECT_EQ(view.page, 0);
    view.update(press(PadButton::Left));
    EXPECT_EQ(view.page, view.page_count() - 1);
}

TEST_F(Layout, TheFocusStaysBetweenNoneAndTheLastItem) {
    view.update(press(PadButton::Up));
    EXPECT_EQ(view.focus, -1);
    // Fifty presses have to be enough to reach the last item, or the press after them would still
    // move the focus.
    for (int i = 0; i < 50; ++i) {
        view.update(press(PadButton::Down));
    }
    const int last = view.focus;
    EXPECT_GT(last, 0);
    view.update(press(PadButton::Down));
    EXPECT_EQ(view.focus, last);
}

TEST_F(Layout, SquareFlipsTheLayerAndAnotherPageForgetsTheFlips) {
    view.update(press(PadButton::R1));
    ASSERT_EQ(view.layer, 1);
    const bool before = view.layer_shown(1);
    view.update(press(PadButton::Square));
    EXPECT_NE(view.layer_shown(1), before);
    view.update(press(PadButton::Square));
    EXPECT_EQ(view.layer_shown(1), before);
    // A third flip leaves an override in place, so the change of page has something to forget.
    view.update(press(PadButton::Square));
    view.update(press(PadButton::Right));
    EXPECT_TRUE(view.overrides.empty());
    EXPECT_EQ(view.layer, 0);
}

}  // namespace
}  // namespace trov::test
