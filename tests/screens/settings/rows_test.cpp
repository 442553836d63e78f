/*
 * Tests the pieces under the settings screen without an application: the row list, the layout's
 * hit areas, the percent text and the cutting of names. Rows are added to a RowList and their
 * callbacks called directly, with a captured variable recording what the setter heard. The
 * scrolling and hit tests rest on fixed heights, 18 units for a heading or plain row and 110 for a
 * preview.
 */
#include <gmock/gmock.h>

#include <optional>

#include "screens/settings/layout.h"
#include "screens/settings/naming.h"
#include "screens/settings/row_list.h"

namespace trov::settings {
namespace {

TEST(SettingsRows, AToggleAsksForTheOppositeOfWhatItShowedWhateverTheStep) {
    RowList rows;
    std::vector<bool> heard;
    const auto set = [&heard](bool on) { heard.push_back(on); };
    rows.toggle("A", "", true, set);
    rows.rows[0].on_change(1);
    // The row still holds the value it was made with, so both calls ask for false.
    rows.rows[0].on_change(-1);
    rows.toggle("B", "", false, set);
    rows.rows[1].on_change(1);
    EXPECT_THAT(heard, testing::ElementsAre(false, false, true));
}

TEST(SettingsRows, AChoiceStopsAtBothEndsAndShowsAQuestionMarkOutsideItsList) {
    RowList rows;
    std::vector<int> heard;
    const auto set = [&heard](int index) { heard.push_back(index); };
    rows.choice("Last", "", {"a", "b", "c"}, 2, set);
    rows.choice("First", "", {"a", "b", "c"}, 0, set);
    rows.choice("Lost", "", {"a", "b"}, 5, set);
    // This step and the next one push past an end and must not reach the setter. The two after
    // them go from 2 down to 1 and from 0 up to 1.
    rows.rows[0].on_change(1);
    rows.rows[1].on_change(-1);
    rows.rows[0].on_change(-1);
    rows.rows[1].on_change(1);
    EXPECT_THAT(heard, testing::ElementsAre(1, 1));
    // The row still shows "c" after its change was heard; new text comes with the next build.
    EXPECT_EQ(rows.rows[0].value, "c");
    EXPECT_EQ(rows.rows[2].value, "?");
}

TEST(SettingsRows, SlidersSnapToTheirStepsAndStayQuietWhenNothingChanges) {
    struct Case {
        float value;
        float min;
        float max;
        float step;
        int direction;  // 0: a pointer at `fraction` instead
        float fraction;
        std::optional<float> set;  // nothing: the setter is not called
    };
    // A pointer's fraction is held within 0 to 1 and then snapped: 0.53 goes to 0.55, and 1.7 ends
    // at 1. A fraction of 0.56 also snaps to 0.55, which is the value already set, so the setter
    // stays quiet.
    const Case cases[] = {
        {0.5f, 0, 1, 0.05f, 1, 0, 0.55f},
        {0.5f, 0, 1, 0.05f, -1, 0, 0.45f},
        {1.0f, 0, 1, 0.05f, 1, 0, std::nullopt},
        {1.0f, 0.5f, 2, 0.05f, 1, 0, 1.05f},
        {1.0f, 0.5f, 2, 0.05f, -1, 0, 0.95f},
        {0.2f, 0, 1, 0.05f, 0, 0.53f, 0.55f},
        {0.2f, 0, 1, 0.05f, 0, -0.4f, 0.0f},
        {0.2f, 0, 1, 0.05f, 0, 1.7f, 1.0f},
        {0.55f, 0, 1, 0.05f, 0, 0.56f, std::nullopt},
        {33, 10, 90, 1, 1, 0, 34},
    };
    for (const Case& c : cases) {
        RowList rows;
        std::optional<float> heard;
        rows.slider("S", "", c.value, c.min, c.max, c.step, "", [&heard](float v) { heard = v; });
        if (c.direction != 0) {
            rows.rows[0].on_change(c.direction);
        } else {
            rows.rows[0].on_fraction(c.fraction);
        }
        // Must stop the test on a mismatch, because the lines below read the value inside the
        // optional.
        ASSERT_EQ(heard.has_value(), c.set.has_value()) << c.value << " " << c.fraction;
        if (c.set) {
            EXPECT_NEAR(*heard, *c.set, 1e-6f) << c.value << " " << c.fraction;
        }
    }
}

TEST(SettingsRows, PercentRoundsHalvesAwayFromZero) {
    EXPECT_EQ(percent(0.125f), "13%");
    EXPECT_EQ(percent(0.0f), "0%");
    EXPECT_EQ(percent(0.8f), "80%");
    // 0.35f is slightly less than 0.35, so cutting off the decimals instead of rounding could give
    // 34%.
    EXPECT_EQ(percent(0.35f), "35%");
    EXPECT_EQ(percent(1.25f), "125%");
}

TEST(SettingsRows, RowAtWalksTheRowHeightsAndMissesOutsideThem) {
    Layout layout;
    RowList rows;
    EXPECT_EQ(rows.row_at(layout, layout.list.y + 5), -1);
    rows.heading("H");
    rows.info("I", "");
    rows.add(Row::Kind::Preview, "Preview", "");
    rows.info("Below", "");
    EXPECT_EQ(rows.row_at(layout, layout.list.y - 1), -1);
    EXPECT_EQ(rows.row_at(layout, layout.list.y), 0);
    EXPECT_EQ(rows.row_at(layout, layout.list.y + 18), 1);
    // The preview starts at 36, below two rows of 18, and is 110 high: 36 + 109 is still inside it
    // and 36 + 110 is the next row.
    EXPECT_EQ(rows.row_at(layout, layout.list.y + 36 + 109), 2);
    EXPECT_EQ(rows.row_at(layout, layout.list.y + 36 + 110), 3);
    // One row's height scrolled away puts row 1 at the top of the list.
    rows.scroll = 18;
    EXPECT_EQ(rows.row_at(layout, layout.list.y), 1);
    EXPECT_EQ(rows.row_at(layout, layout.list.y + 500), -1);
}

TEST(SettingsRows, ATabsHitAreaReachesTwoUnitsAboveButNotSideways) {
    Layout layout;
    layout.tabs[3] = {100, 30, 50, 16};
    // The tab spans 30 to 46 in height, so 28 is the highest point that hits, and 47 shows that it
    // reaches a little below its box too.
    EXPECT_EQ(layout.tab_at(100, 29), 3);
    EXPECT_EQ(layout.tab_at(120, 28), 3);
    EXPECT_EQ(layout.tab_at(120, 27.5f), -1);
    EXPECT_EQ(layout.tab_at(99, 35), -1);
    EXPECT_EQ(layout.tab_at(149, 47), 3);
}

TEST(SettingsRows, FollowingKeepsTheHeadingAboveTheSelectedRowInView) {
    Layout layout;
    layout.list.h = 36;
    RowList rows;
    for (int i = 0; i < 10; ++i) {
        rows.info("Row", "");
    }
    rows.heading("Section");
    rows.toggle("Under it", "", false, [](bool) {});
    rows.selected = 11;
    rows.follow_selection(layout);
    // Row 11 ends at 12 * 18 = 216, so a view 36 high must start at 180 to show it whole.
    EXPECT_EQ(rows.scroll, 12 * 18 - 36);
    rows.selected = 11;
    // Starts below the row this time, so the list has to scroll up, and it goes on to the heading
    // at row 10 rather than stopping at row 11.
    rows.scroll = 500;
    rows.follow_selection(layout);
    EXPECT_EQ(rows.scroll, 10 * 18);  // the heading's top
}

TEST(SettingsNames, ACutNeverSplitsACharacter) {
    // 38 letters and " copy" make 43 bytes; the cut at 40 leaves the space and the "c".
    EXPECT_EQ(cut_name(std::string(38, 'a') + " copy"), std::string(38, 'a') + " c");
    // "é" takes two bytes: the one that would pass byte 40 is left out whole.
    const std::string accented = std::string(39, 'a') + "\xc3\xa9";
    EXPECT_EQ(cut_name(accented), std::string(39, 'a'));
    EXPECT_EQ(cut_name("short"), "short");
}

}  // namespace
}  // namespace trov::settings
