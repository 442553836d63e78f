/*
 * The camera editor's panel, list, buttons and legend are placed for a 640 by 360 screen, and
 * points are then tested against them. `lay_out` comes first, since the geometry, hits and covered
 * areas are all read from what it stored; `lay_out_panel` afterwards renews the panel for another
 * selection. The scroll is kept between calls and follows the selected row until a scroll by hand
 * stops it. The hidden and confirming flags are passed with each question, so one layout can
 * answer for several states.
 */
#include "race/screen/editor/camera_editor_layout.h"

#include <gmock/gmock.h>

namespace trov::race_screen {
namespace {

using Control = EditorControl;

constexpr std::size_t kRows = 10;

// `follow` is the selected row that the list scrolls into view; at 0 the list stays at its top.
CameraEditorLayout laid_out(bool large, bool hidden = false, std::int32_t follow = 0) {
    CameraEditorLayout layout;
    layout.lay_out(640, 360, large, hidden, kRows, follow);
    return layout;
}

TEST(CameraEditorLayout, ThePanelAndItsListForTheDeskAndTouchLayouts) {
    struct Case {
        bool large;
        UiRect panel;
        float list_height;
        float value_x;
        float value_width;
        float track_width;
    };
    // Ten desk rows fit; ten touch rows do not, so that list scrolls and its values move in.
    const Case cases[] = {
        {false, {406, 28, 228, 208}, 200, 501, 125, 73},
        {true, {372, 44, 262, 298}, 290, 482, 140, 92},
    };
    // In both layouts the panel is 8 higher than its list, 4 above and 4 below, and its right edge
    // is at 634. Ten touch rows of 32 need 320 but get 290, and the values then end at 622 instead
    // of 626.
    for (const Case& c : cases) {
        const EditorGeometry g = laid_out(c.large).geometry();
        EXPECT_EQ(g.panel.x, c.panel.x) << c.large;
        EXPECT_EQ(g.panel.y, c.panel.y) << c.large;
        EXPECT_EQ(g.panel.w, c.panel.w) << c.large;
        EXPECT_EQ(g.panel.h, c.panel.h) << c.large;
        EXPECT_EQ(g.list_top, c.panel.y + 4) << c.large;
        EXPECT_EQ(g.list_height, c.list_height) << c.large;
        EXPECT_EQ(g.value_x, c.value_x) << c.large;
        EXPECT_EQ(g.value_width, c.value_width) << c.large;
        EXPECT_EQ(g.track_width, c.track_width) << c.large;
    }
}

TEST(CameraEditorLayout, TheListFollowsTheSelectionUntilThePlayerScrollsIt) {
    CameraEditorLayout layout = laid_out(true, false, 9);
    // The last of ten 32-unit rows in a list 290 high.
    EXPECT_EQ(layout.scroll(), 30);
    // Scrolling is held between 0 and the overhang of 320 - 290 = 30, so -50 becomes 0 and 1000
    // below becomes 30. Any such call also ends the following.
    layout.scroll_to(-50, kRows);
    EXPECT_EQ(layout.scroll(), 0);
    EXPECT_FALSE(layout.auto_scroll());
    // Row 9 is selected but lies partly below the list. Laying out again must not pull the list
    // back from where the player left it.
    layout.lay_out_panel(kRows, 9);
    EXPECT_EQ(layout.scroll(), 0);
    layout.scroll_to(1000, kRows);
    EXPECT_EQ(layout.scroll(), 30);
    layout.scroll_to(0, kRows);
    // This only switches the following on again; the list moves at the next layout.
    layout.follow_selection();
    layout.lay_out_panel(kRows, 9);
    EXPECT_EQ(layout.scroll(), 30);
}

TEST(CameraEditorLayout, APointHitsTheControlAndTheRowUnderIt) {
    const CameraEditorLayout layout = laid_out(false);
    const EditorGeometry& g = layout.geometry();
    struct Case {
        float x, y;
        bool confirming;
        bool hidden;
        Control control;
        std::int32_t row;
    };
    // Five units into row 3 of a list that is not scrolled; the offset keeps the point clear of
    // the row's edge.
    const float row_3 = g.list_top + 3 * g.row_height + 5;
    const UiRect keep = g.keep_button;
    const Case cases[] = {
        {630, 11, false, false, Control::save, -1},
        {320, 11, false, false, Control::panel, -1},  // the bar between its buttons
        {420, row_3, false, false, Control::panel, 3},
        {420, g.panel.bottom() - 2, false, false, Control::panel, -1},  // below the list
        {100, 200, false, false, Control::none, -1},
        {420, row_3, false, true, Control::none, -1},  // the panel is hidden
        {630, 11, true, false, Control::none, -1},     // only the question answers
        {keep.x + 5, keep.y + 5, true, false, Control::keep_editing, -1},
    };
    // An open question comes before everything else, so Save's own point hits nothing while it is
    // shown. A hidden panel lets the same point fall through to none, and a row other than -1
    // needs a point inside the list.
    for (const Case& c : cases) {
        const EditorHit hit = layout.hit(c.x, c.y, c.confirming, c.hidden, kRows);
        EXPECT_EQ(hit.control, c.control) << c.x << "," << c.y;
        EXPECT_EQ(hit.row, c.row) << c.x << "," << c.y;
    }
    // Left to right: Camera, Mirror, Hide, Cancel, Save.
    EXPECT_EQ(layout.save_index(), 4);
    // The index depends on the bar in use: hiding replaces the five buttons, and the index drops
    // to 0.
    EXPECT_EQ(laid_out(false, true).save_index(), 0);
}

TEST(CameraEditorLayout, ItCoversTheBarThePanelAndTheLegendOrOnlyShowWhenHidden) {
    const CameraEditorLayout layout = laid_out(false);
    const std::string legend = "Drag: rotate    Wheel: nearer";
    const std::vector<UiRect> covered = layout.covered(false, legend);
    // The order is fixed as bar, panel, legend, and the checks below rely on it.
    ASSERT_EQ(covered.size(), 3u);
    EXPECT_EQ(covered[0].w, 640);
    EXPECT_EQ(covered[0].h, 22);
    EXPECT_EQ(covered[1].x, layout.geometry().panel.x);
    // The legend's box stands centred 18 above the bottom.
    const UiRect box = covered[2];
    EXPECT_EQ(box.bottom(), 360 - 18);
    EXPECT_NEAR(box.center().x, 320, 1);
    EXPECT_GT(box.w, 100);
    // The box grows with its text, so the legend has to be the one really drawn for the covered
    // area to be right.
    EXPECT_LT(box.w, layout.legend_box(legend + legend).w);

    const CameraEditorLayout hidden = laid_out(false, true);
    const std::vector<UiRect> show = hidden.covered(true, legend);
    // The legend is passed here too but covers nothing while the editor is hidden, which leaves
    // the rest of the screen free.
    ASSERT_EQ(show.size(), 1u);
    // The covered area and the hit test must agree: a point just inside the one remaining box has
    // to be the way back.
    EXPECT_EQ(hidden.hit(show[0].x + 2, show[0].y + 2, false, true, kRows).control, Control::show);
}

}  // namespace
}  // namespace trov::race_screen
